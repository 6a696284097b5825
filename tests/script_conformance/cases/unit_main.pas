unit Shapes;
{ A unit runs its function main; main's Result is the interpreter's Result. Functions see
  their own parameters and locals only, not their caller's. }

var
  counter: integer;

function Twice(x: integer): integer;
begin
  Result := x * 2;
end;

procedure Count;
begin
  counter := counter + 1;
end;

function main: integer;
var
  local: integer;
begin
  local := 3;
  Count;
  Count;
  Log(Twice(local), counter);
  Result := 7;
end;

end.
--- expect
log 6 2
result Integer 7
