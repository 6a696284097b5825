{ A syntax error raises only when its statement runs: a broken statement in a branch that is
  not taken is passed over, as long as the statement can be skipped. }
var
  x: integer;
begin
  x := 1;
  if x = 2 then
    x := 3 4
  else
    Log('else runs');
  while false do x := );
  if false then begin Log(; end;
  Log('end reached');
  x := 3 4;
  Log('never');
end;
--- expect
log else runs
log end reached
error 110: Missing operator or semicolon
