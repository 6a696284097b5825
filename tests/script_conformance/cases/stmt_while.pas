{ while tests before each round; break leaves the innermost loop, continue goes to the test. }
var
  i, n: integer;
begin
  i := 0;
  n := 0;
  while i < 10 do
  begin
    i := i + 1;
    if i mod 2 = 0 then continue;
    if i > 7 then break;
    n := n + i;
  end;
  Log(i, n);
  while false do Log('never');
end;
--- expect
log 9 16
