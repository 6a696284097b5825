unit Geometry;
uses Colors;
const
  Scale = 10;

function Area(w, h: integer): integer;
begin
  Result := w * h * Scale;
end;

end.
