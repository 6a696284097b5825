{ Only booleans are conditions. }
begin
  if 1 then Log('never');
end;
--- expect
error 105: Type of expression must be boolean
