{ Only exception objects can be raised. }
begin
  raise 5;
end;
--- expect
error 106: Class type required
