{ A set is a bit mask. Integer literals in brackets OR their own bits, names give the bit of
  their value: [1, 2] is 3 while [a, b] with a = 1 and b = 2 is 6. + is the union, - the
  difference; = and <> compare the masks. A set stored in an integer variable becomes its
  mask as an integer. }
var
  a, b: integer;
  s, t, u, v, w: TSmallSet;  // a type name the engine does not know holds any value
begin
  a := 1;
  b := 2;
  s := [1, 2];
  t := [a, b];
  u := [];
  v := [a] + [b];
  w := [a, b] - [a];
  Log(s, t, u, v, w);
  Log(([a] = [a]), ([a] <> [b]), t);
end;
--- expect
log set:3 set:6 set:0 set:6 set:4
log True True set:6
