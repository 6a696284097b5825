unit Shapes;
{ Calls, var parameters, array elements, conditions and arithmetic in the shapes that run
  over and over in loops behave the same on every pass. }
var
  total: integer;

procedure AddTo(var sum: integer; x: integer);
begin
  sum := sum + x;
end;

procedure Twice(var d: double; var s: string);
begin
  d := d * 2;
  s := s + '!';
end;

function Half(x: double): double;
begin
  Result := x / 2;
end;

function Pick(b: boolean; x, y: integer): integer;
begin
  if b then
    Result := x
  else
    Result := y;
end;

procedure main;
var
  i, n: integer;
  d: double;
  s, t: string;
  a: array[1..3] of integer;
  m: array[1..2, 1..2] of double;
begin
  total := 0;
  n := 0;
  d := 1;
  s := '';
  for i := 1 to 3 do
  begin
    AddTo(total, i);
    AddTo(n, i * 10);
    Twice(d, s);
    a[i] := Pick(i mod 2 = 0, i, -i);
    m[i mod 2 + 1, 1] := Half(i);
  end;
  Log(total, n, d, s, a[1], a[2], a[3], m[1, 1], m[2, 1], m[2, 2]);
  t := 'abc';
  for i := 1 to 3 do
    t[i] := 'X';
  Log(t, t[2], 2147483647 + 1, 7 div 2, 7 mod 2, 1.5 + 2, 'b' > 'a', 'B' >= 'a');
  i := 0;
  while i < 3 do
    i := i + 1;
  repeat
    i := i - 1;
  until i <= 0;
  Log(i, Null = Null, Null < 1, 3 = 3.0, 2 <> 2.5);
  try
    for i := 1 to 2 do
      Log(a[i, 1]);
  except
    on E: Exception do Log(E.Message);
  end;
  try
    for i := 1 to 2 do
      m[i] := 1;
  except
    on E: Exception do Log(E.Message);
  end;
  for i := 1 to 2 do
    if 'x' < i then
      Log('never');
end;

end.
--- expect
log 6 60 8 !!! -1 2 -3 1 1.5 0
log XXX X 2147483648 3.5 1 3.5 True False
log 0 True False True True
log Too many array bounds
log Not enough array bounds
error 53: Error in unit 'Shapes' on line 76 : Type mistmatch
