unit Lines;
{ Errors in a unit carry the unit's name and the line. }

procedure main;
begin
  Log('first');
  Foo := 1;
end;

end.
--- expect
log first
error 104: Error in unit 'Lines' on line 7 : Undeclared identifer 'Foo'
