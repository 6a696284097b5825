{ A set stored in an integer variable becomes its mask as an integer. }
var
  i: integer;
begin
  i := [0, 3];
  Log(i + 1);
end;
--- expect
log 4
