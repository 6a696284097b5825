unit Client;
{ uses loads each unit once, in the order written; a unit that uses another one back is not
  loaded again. Names of used units are found without the unit's name; UnitName.Name names
  one in that unit. }
uses Geometry, Colors;

procedure main;
begin
  Log(Area(2, 3), Geometry.Area(1, 1), Scale, Geometry.Scale, DefaultColor);
end;

end.
--- expect
log 60 10 10 10 red
