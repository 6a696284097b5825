{ An array value copied into another variable names the same array. }
var
  a: array[0..1] of integer;
  b: array[0..1] of integer;
begin
  a[0] := 1;
  b := a;
  b[0] := 2;
  Log(a[0]);
end;
--- expect
log 2
