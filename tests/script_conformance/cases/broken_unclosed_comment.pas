{ An unclosed comment raises error 101 when the reading reaches it. }
begin
  Log('before');
  { never closed
end;
--- expect
log before
error 101: Error in remark
