{ Indexing an empty text is a range error of the class library. }
var
  s: string;
begin
  s := '';
  Log(s[1]);
end;
--- expect
exception ERangeError: range check error
