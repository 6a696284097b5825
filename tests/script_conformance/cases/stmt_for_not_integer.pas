{ for bounds must be integers. }
var
  i: integer;
begin
  for i := 1 to 2.5 do Log(i);
end;
--- expect
error 108: Type of expression must be integer
