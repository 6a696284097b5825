unit Broken;

function Fail(x: integer): integer;
begin
  Result := Nope + x;
end;

end.
