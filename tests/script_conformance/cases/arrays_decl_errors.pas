{ A range whose high bound is below its low bound raises 175 when the declaration runs. }
var
  a: array[5..1] of integer;
begin
  Log('never');
end;
--- expect
error 175: Invalid array range
