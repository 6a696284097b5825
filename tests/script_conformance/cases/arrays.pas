{ Arrays: declared bounds, several dimensions (the first index varies fastest), bounds checked. }
var
  a: array[1..3] of integer;
  m: array[1..3, 1..2] of string;
  n: array[-3..3] of double;
  i: integer;
begin
  for i := 1 to 3 do
    a[i] := i * 10;
  m[2, 1] := 'two-one';
  n[-3] := 1.5;
  Log(a[1] + a[2] + a[3], m[2, 1], m[1, 2] = '', n[-3], n[0]);
  Log(a[4]);
end;
--- expect
log 60 two-one True 1.5 0
error 171: Array index out of bounds
