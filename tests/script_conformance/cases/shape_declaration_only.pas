procedure Nothing;
begin
  Log('never runs');
end;
--- expect
