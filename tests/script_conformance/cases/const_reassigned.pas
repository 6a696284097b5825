unit Consts;
{ Constants are variables: they can be assigned. }
const
  Limit = 10;
procedure main;
begin
  Limit := Limit + 1;
  Log(Limit);
end;
end.
--- expect
log 11
