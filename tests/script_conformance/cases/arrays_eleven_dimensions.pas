{ At most 10 dimensions. }
var
  a: array[1..2,1..2,1..2,1..2,1..2,1..2,1..2,1..2,1..2,1..2,1..2] of integer;
begin
end;
--- expect
error 174: Invalid array dimension
