{ 'else' after the handlers takes what no handler took; without it the exception goes on.
  The else part is one statement, followed directly by 'end'. }
begin
  try
    Log(1 mod 0);
  except
    on E: EConvertError do Log('convert');
  else
    Log('else part')
  end;
  try
    Log(1 mod 0);
  except
    on E: EConvertError do Log('convert');
  end;
end;
--- expect
log else part
exception EDivByZero: Division by zero
