{ The main block's Result is the interpreter's Result. }
var
  x: integer;
begin
  x := 20;
  Result := x + 1;
end;
--- expect
result Integer 21
