{ A label list is not allowed. }
begin
  case 1 of
    1, 2: Log('x');
  end;
end;
--- expect
error 103: ':' expected but ',' found
