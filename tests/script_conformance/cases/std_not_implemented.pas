{ A name that is registered but not offered stops the run with error 2 naming it in full. }
var
  e: tobject;
begin
  Log('before');
  e := Exception.CreateFmt('%d', [1]);
  Log('never');
end;
--- expect
log before
error 2: Internal interpreter error: Exception.CreateFmt not implemented
