{ Exceptions of the standard library: a conversion error is caught by its class, a division by
  zero by its parent class EIntError, and a script raises exceptions of its own. }
var
  n: integer;
begin
  try
    n := StrToInt('12a');
  except
    on E: EConvertError do Log(E.ClassName, E.Message);
  end;
  try
    n := 1 mod 0;
  except
    on E: EConvertError do Log('not this one');
    on E: EIntError do Log(E.ClassName, E.InheritsFrom(Exception));
  end;
  try
    raise Exception.CreateHelp('own', 12);
  except
    on E: Exception do Log(E.Message, E.HelpContext);
  end;
  try
    StrToDate('31.02.2024');
  except
    on E: EConvertError do Log(E.Message);
  end;
end;
--- expect
log EConvertError '12a' is not a valid integer value
log EDivByZero True
log own 12
log '31.02.2024' is not a valid date
