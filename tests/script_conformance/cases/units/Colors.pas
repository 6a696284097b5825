unit Colors;
uses Geometry;
const
  DefaultColor = 'red';
implementation
procedure Nothing;
begin
end;
end.
