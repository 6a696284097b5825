 program Demo;
begin
end.
--- expect
error 103: Expression expected but 'program' found
