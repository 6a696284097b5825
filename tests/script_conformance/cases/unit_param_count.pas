unit Counts;
function Add(a, b: integer): integer;
begin
  Result := a + b;
end;
procedure main;
begin
  Log(Add(1, 2));
  Log(Add(1, 2, 3));
end;
end.
--- expect
log 3
error 181: Error in unit 'Counts' on line 9 : Too many actual parameters
