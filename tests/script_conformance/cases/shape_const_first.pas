{ A plain script starts with begin or var. Anything else is read as one expression, so a
  script that starts with const is an expression that fails at once. }
const
  a = 1;
begin
end;
--- expect
error 103: Expression expected but 'const' found
