unit Client;
uses Nowhere;
procedure main;
begin
end;
end.
--- expect
error 56: Error in unit 'Client' on line 2 : Unit 'Nowhere' not found
