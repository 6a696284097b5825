{ The main block of a plain script ends with "end;": with "end." every statement runs and
  then error 103 follows. }
begin
  Log('ran');
end.
--- expect
log ran
error 103: ';' expected but '.' found
