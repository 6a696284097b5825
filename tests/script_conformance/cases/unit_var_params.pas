unit Params;
{ var parameters write their final value back into the variable written as the argument;
  value parameters are copies. }

procedure Swap(var a, b: integer);
var
  t: integer;
begin
  t := a;
  a := b;
  b := t;
end;

procedure Bump(x: integer);
begin
  x := x + 100;
end;

procedure main;
var
  p, q: integer;
begin
  p := 1;
  q := 2;
  Swap(p, q);
  Bump(p);
  Log(p, q);
end;

end.
--- expect
log 2 1
