unit FloatBench;
{ The interpreter benchmark on small float functions called for every part: a size clamped to
  its limits, an area, a markup and a discount. The same program in Lua is floats.lua. }

function Clamp(x, lo, hi: double): double;
begin
  if x < lo then
    Result := lo
  else if x > hi then
    Result := hi
  else
    Result := x;
end;

function Area(w, h: double): double;
begin
  Result := w * h / 1000000.0;
end;

function Markup(price, percent: double): double;
begin
  Result := price * (1.0 + percent / 100.0);
end;

function Discount(price, percent: double): double;
begin
  Result := price - price * percent / 100.0;
end;

function main: integer;
var
  i: integer;
  w, h, p, total: double;
begin
  total := 0.0;
  for i := 1 to 200000 do
  begin
    w := Clamp(50.0 + (i mod 2100), 100.0, 2000.0);
    h := Clamp(150.0 + (i mod 2600), 200.0, 2500.0);
    p := Markup(Area(w, h) * 1500.0, 25.0);
    if i mod 10 = 0 then
      p := Discount(p, 5.0);
    total := total + p;
  end;
  Result := total / 1000.0;
end;

end.
