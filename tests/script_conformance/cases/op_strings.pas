{ + joins texts; texts compare by their character codes; s[i] is one character. }
var
  s: string;
begin
  s := 'abc' + 'def';
  Log(s, s[2], 'a' < 'b', 'B' < 'a', 'it''s');
  s[1] := 'X';
  Log(s);
  Log('x' + #65#66);
end;
--- expect
log abcdef b True True it's
log Xbcdef
error 110: Missing operator or semicolon
