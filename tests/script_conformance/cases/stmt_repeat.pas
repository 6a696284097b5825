{ repeat runs its body at least once; continue goes to the until test; break inside a while
  inside a repeat ends only the while. }
var
  i, j: integer;
begin
  i := 0;
  repeat
    i := i + 1;
    if i = 2 then continue;
    j := 0;
    while true do
    begin
      j := j + 1;
      if j = 3 then break;
    end;
    Log(i, j);
  until i >= 3;
end;
--- expect
log 1 3
log 3 3
