unit Recursion;
function Fact(n: integer): integer;
begin
  if n <= 1 then
    Result := 1
  else
    Result := n * Fact(n - 1);
end;
procedure main;
begin
  Log(Fact(10));
end;
end.
--- expect
log 3628800
