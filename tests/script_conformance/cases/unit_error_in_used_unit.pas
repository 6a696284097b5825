unit Outer;
{ An error in a used unit keeps that unit's name and line. }
uses Broken;

procedure main;
begin
  Log(Fail(1));
end;

end.
--- expect
error 104: Error in unit 'Broken' on line 5 : Undeclared identifer 'Nope'
