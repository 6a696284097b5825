{ Standard routines with var parameters write into the script's variables. }
var
  s, t: string;
  y, m, d: integer;
begin
  s := 'abcdef';
  t := Delete(s, 2, 3);
  Log(s, t);
  Insert('XY', s, 2);
  Log(s);
  SetLength(s, 2);
  Log(s, Length(s));
  DecodeDate(EncodeDate(2024, 2, 29), y, m, d);
  Log(y, m, d);
  FmtStr(t, '%s=%.1f', ['pi', 3.14159]);
  Log(t);
end;
--- expect
log aef aef
log aXYef
log aX 2
log 2024 2 29
log pi=3.1
