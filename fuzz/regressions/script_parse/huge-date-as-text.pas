var a: array[0..0] of TDateTime;
  t: array[0..0] of string;
  d: double;
begin
  d := 1000000000.0;
  d := d * d * d * d * d * d;
  a[0] := d;
  t[0] := a[0];
end;
