{ and / or evaluate both operands, always: there is no short-circuit. On booleans they
  give booleans, on integers they work bitwise. }
var
  calls: integer;
begin
  calls := 0;
  if (1 = 2) and (Log('right side of and runs') = Log('x')) then
    Log('no');
  Log(true or false, false and true, 6 and 3, 6 or 3, not 0);
end;
--- expect
log right side of and runs
log x
log True False 2 7 -1
