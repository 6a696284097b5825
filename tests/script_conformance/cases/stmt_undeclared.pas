{ Names are never created by assignment. }
begin
  x := 1;
end;
--- expect
error 104: Undeclared identifer 'x'
