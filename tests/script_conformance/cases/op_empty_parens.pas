{ Empty parentheses hold no expression. }
var
  x: integer;
begin
  x := ();
end;
--- expect
error 103: Expression expected but ')' found
