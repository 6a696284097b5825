{ The statements of a block are separated by ';'; an else without if is no statement. }
begin
  Log('one');
  else Log('two');
end;
--- expect
log one
error 103: statement expected but 'else' found
