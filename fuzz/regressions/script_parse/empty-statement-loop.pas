var c: Boolean;
begin
  c := True;
  while c do ;
end;
