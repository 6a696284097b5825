{ A statement runs up to its syntax error: here the call happens, then the missing ';' is
  found. }
begin
  Log('before') Log('after');
end;
--- expect
log before
error 103: ';' expected but 'Log' found
