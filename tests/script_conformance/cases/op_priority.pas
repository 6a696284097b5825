{ Operators bind by priority, higher first: not 8; * / div mod 6; and 5; + - or 4;
  = <> < > 3; >= <= 2. Equal priorities associate to the left. }
begin
  Log(1 + 2 * 3);
  Log(2 * 3 + 1);
  Log(10 - 2 - 3);
  Log(7 div 2);          // div divides as floats, the same as /
  Log(7 / 2);
  Log(7 mod 3);
  Log(-2 * 3);           // a prefix minus takes one operand: (-2) * 3
  Log(1 + 2 and 3);      // and binds tighter than +: 1 + (2 and 3)
  Log(6 or 1 + 1);       // or and + share a priority: (6 or 1) + 1
  Log(0 <= 1 = 2);       // = binds tighter than <=: 0 <= (1 = 2), not (0 <= 1) = 2
  Log(not false and false);
  Log((1 + 2) * 3);
end;
--- expect
log 7
log 7
log 5
log 3.5
log 3.5
log 1
log -6
log 3
log 8
log True
log False
log 9
