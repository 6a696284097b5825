program DeepLoops;
{ A program's main block holds no state entry, but a running while loop does: from inside
  one, 99 nested calls succeed and the 100th fails with error 2. }
var
  depth, runs: integer;
procedure Down;
begin
  depth := depth + 1;
  Down;
end;
begin
  depth := 0;
  try
    Down;
  except
    Log(depth);
  end;
  depth := 0;
  runs := 0;
  while runs < 1 do
  begin
    runs := runs + 1;
    try
      Down;
    except
      Log(depth);
    end;
  end;
end.
--- expect
log 100
log 99
