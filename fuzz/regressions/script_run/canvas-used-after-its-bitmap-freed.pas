var b, c: Variant;
begin
  b := TBitmap.Create;
  c := b.Canvas;
  b.Free;
  c.Pen.Color := 0;
end;
