program Demo;
{ A program: declarations, then the main block, which must end with 'end.'. }
var
  total: integer;

procedure Add(n: integer);
begin
  total := total + n;
end;

begin
  total := 0;
  Add(2);
  Add(3);
  Log(total);
end.
--- expect
log 5
