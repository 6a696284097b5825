{ The handler's name is gone after the handler. }
begin
  try
    Log(1 mod 0);
  except
    on E: EDivByZero do Log('in handler');
  end;
  Log(E);
end;
--- expect
log in handler
error 104: Undeclared identifer 'E'
