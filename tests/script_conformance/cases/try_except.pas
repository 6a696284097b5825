{ try ... except: a handler with 'on Name: Class do' takes exceptions of that class and its
  descendants; the name holds the exception while the handler runs. A plain except part
  takes every exception. Script errors are exceptions too. }
var
  x: integer;
begin
  try
    x := 1 mod 0;
    Log('never');
  except
    on E: EConvertError do Log('convert');
    on E: EDivByZero do Log('caught', E.ClassName);
  end;
  try
    Undefined := 1;
  except
    on E: Exception do Log(E.Message);
  end;
  try
    Log(1 mod 0);
  except
    Log('plain except');
  end;
  try
    x := 2;
  except
    Log('not run');
  end;
  Log('after', x);
end;
--- expect
log caught EDivByZero
log Undeclared identifer 'Undefined'
log plain except
log after 2
