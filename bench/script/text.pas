{ The text benchmark: building, searching, cutting, trimming, converting and formatting texts
  with the standard library's routines. The same program in Lua is text.lua. }
var
  i, n, p: integer;
  s, t: string;
begin
  n := 0;
  for i := 1 to 200000 do
  begin
    s := 'item ' + IntToStr(i) + '; code ' + IntToStr(i mod 1000);
    p := Pos(';', s);
    t := Trim(Copy(s, p + 1, 100));
    n := n + Length(t) + StrToInt(Copy(s, 6, p - 6)) mod 7;
    t := Format('%d/%s', [i, UpperCase(t)]);
    n := n + Length(t);
  end;
  Result := n;
end;
