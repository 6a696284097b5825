{ There is no downto: it is a name, and a name right after the start value is a missing
  operator. }
var
  i: integer;
begin
  for i := 3 downto 1 do Log(i);
end;
--- expect
error 110: Missing operator or semicolon
