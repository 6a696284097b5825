var o, c: Variant;
begin
  o := TComponent.Create(nil);
  c := TComponent.Create(o);
  o.Free;
  c.Name := 'x';
end;
