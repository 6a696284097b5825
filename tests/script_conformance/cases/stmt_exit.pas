{ exit leaves the running body at once. }
var
  i: integer;
begin
  for i := 1 to 5 do
  begin
    if i = 3 then exit;
    Log(i);
  end;
  Log('never');
end;
--- expect
log 1
log 2
