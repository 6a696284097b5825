{ A bare raise in a handler raises the handled exception again; raise with an exception
  object raises that object (here the one the handler received, with a new message). }
begin
  try
    try
      Log(1 mod 0);
    except
      Log('inner');
      raise;
    end;
  except
    on E: EDivByZero do
    begin
      Log('outer', E.Message);
      E.Message := 'changed';
      raise E;
    end;
  end;
end;
--- expect
log inner
log outer Division by zero
exception EDivByZero: changed
