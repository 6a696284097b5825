{ for counts upwards; the bounds are read once; changing the variable does not change the
  number of rounds; each round first sets the variable to the counter; an empty range leaves it
  untouched. }
var
  i, n: integer;
begin
  n := 0;
  for i := 1 to 3 do
  begin
    n := n + 1;
    i := 10;
  end;
  Log(n, i);
  i := 42;
  for i := 5 to 4 do Log('never');
  Log(i);
  for i := 1 to 10 do
    if i = 4 then break;
  Log(i);
end;
--- expect
log 3 10
log 42
log 4
