var s: Variant;
begin
  s := TStringList.Create;
  s.Free;
  s.Free;
end;
