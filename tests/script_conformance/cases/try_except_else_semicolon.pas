{ A ';' after the else statement of an except part is not allowed: 'end' must follow. }
begin
  try
    Log(1 mod 0);
  except
    on E: EConvertError do Log('convert');
  else
    Log('else part');
  end;
end;
--- expect
log else part
error 103: 'end' expected but ';' found
