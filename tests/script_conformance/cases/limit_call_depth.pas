unit Deep;
{ Running calls and running while loops hold one of 100 state entries: the 101st call fails
  with error 2. The unit's main, run by Run, holds none: 100 nested calls from it succeed. }
var
  depth: integer;
procedure Down;
begin
  depth := depth + 1;
  Down;
end;
procedure main;
begin
  depth := 0;
  try
    Down;
  except
    Log(depth);
  end;
end;
end.
--- expect
log 100
