{ The host's statement hook runs before every statement and at every ';' (the conformance
  host asks for every call; the program's host asks for one call in 10 ms). }
var
  before, after: integer;
begin
  before := Statements;
  after := Statements;
  Log(after - before > 0);
end;
--- expect
log True
