{ try ... finally: the finally part runs whether the body ends normally, by break or by an
  exception, which then goes on. }
var
  i: integer;
begin
  for i := 1 to 3 do
    try
      if i = 2 then break;
      Log('body', i);
    finally
      Log('finally', i);
    end;
  try
    Log(1 mod 0);
  finally
    Log('cleanup');
  end;
end;
--- expect
log body 1
log finally 1
log finally 2
log cleanup
exception EDivByZero: Division by zero
