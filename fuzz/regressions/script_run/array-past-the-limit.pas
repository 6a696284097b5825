var a: array[0..2000000000] of string;
begin
  a[0] := 'x';
end;
