{ An index list must have as many indexes as the array has dimensions. }
var
  m: array[1..2, 1..2] of integer;
begin
  m[1, 1] := 5;
  Log(m[1, 1]);
  Log(m[1]);
end;
--- expect
log 5
error 173: Not enough array bounds
