{ case labels are single integers (literals or names); the first match runs; else runs when
  none matches; no match and no else runs nothing. }
var
  x, two: integer;
begin
  two := 2;
  for x := 1 to 4 do
    case x of
      1: Log('one');
      two: Log('two');
      3: begin Log('three'); end
    else
      Log('other');
    end;
  case 7 of 1: Log('no') end;
  Log('after');
end;
--- expect
log one
log two
log three
log other
log after
