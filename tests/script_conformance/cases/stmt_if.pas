{ if: the condition must be a boolean; else binds to the nearest if. }
var
  x: integer;
begin
  x := 5;
  if x > 3 then Log('big') else Log('small');
  if x > 9 then Log('huge') else if x > 4 then Log('five or more');
  if x < 0 then
    if x < -5 then Log('a') else Log('b');
  if x = 5 then ;
  Log('done');
end;
--- expect
log big
log five or more
log done
