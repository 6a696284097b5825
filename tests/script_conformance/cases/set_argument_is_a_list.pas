{ Brackets that open an argument make a list of values, not a set (the formatting routines
  take their arguments this way); an empty list has no first expression. }
begin
  Log([1, 'two', 3.5]);
  Log([]);
end;
--- expect
log [1, two, 3.5]
error 103: Expression expected but ']' found
