unit ArrayBench;
{ The interpreter benchmark on arrays: a 1-D array filled from a generator and sorted by
  insertion, then a 2-D table filled and walked by rows and by columns. The same program in
  Lua is arrays.lua. }

function main: integer;
var
  a: array[1..2000] of integer;
  t: array[1..200, 1..200] of integer;
  i, j, x, seed, sum: integer;
begin
  seed := 1;
  for i := 1 to 2000 do
  begin
    seed := (seed * 1103 + 12345) mod 32768;
    a[i] := seed;
  end;
  for i := 2 to 2000 do
  begin
    x := a[i];
    j := i - 1;
    while j >= 1 do
    begin
      if a[j] <= x then
        break;
      a[j + 1] := a[j];
      j := j - 1;
    end;
    a[j + 1] := x;
  end;
  sum := 0;
  for i := 1 to 2000 do
    sum := (sum + a[i] * i) mod 1000000;
  for i := 1 to 200 do
    for j := 1 to 200 do
      t[i, j] := i * j mod 17;
  for i := 1 to 200 do
    for j := 1 to 200 do
      sum := sum + t[i, j];
  for j := 1 to 200 do
    for i := 1 to 200 do
      sum := sum + t[i, j] * j;
  Result := sum;
end;

end.
