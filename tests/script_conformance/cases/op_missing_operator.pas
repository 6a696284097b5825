{ Two operands without an operator between them raise error 110. }
var
  x: integer;
begin
  x := 1 2;
end;
--- expect
error 110: Missing operator or semicolon
