{ The empty statement reaches the statement hook too, so that a loop with an empty body (or a
  repeat with no statement at all) keeps the host's windows alive and can be stopped. }
var
  i, before: integer;
begin
  before := Statements;
  for i := 1 to 1000 do ;
  Log(Statements - before >= 1000);
  before := Statements;
  while Statements < before + 1000 do ;
  before := Statements;
  repeat until Statements >= before + 1000;
  before := Statements;
  if False then else ;
  { the ';', the if, its empty else statement, the next ';' and this call's statement }
  Log(Statements - before);
end;
--- expect
log True
log 5
