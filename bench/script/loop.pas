{ The interpreter benchmark loop: a million iterations of float arithmetic, mod,
  IntToStr, Length and Copy. The same program in Lua is loop.lua. }
var
  i, n: integer;
  x: double;
  s: string;
begin
  x := 0;
  n := 0;
  for i := 1 to 1000000 do
  begin
    x := x + i * 0.5 / 3.0 - x * 0.001;
    if i mod 7 = 0 then
      n := n + 1;
    s := IntToStr(i);
    n := n + Length(Copy(s, 2, 3));
  end;
  Result := n;
end;
