{ An object is used after it is gone: freed by the script, freed twice, gone with its owner
  or with its bitmap. Each use raises the access violation and the run goes on in its
  handler; a freed object passed on reads as nil, and its variable does not read as nil. }
var
  s, c, o, b, l, x: Variant;
  i: Integer;
begin
  s := TStringList.Create;
  s.Add('a');
  c := s;
  s.Free;
  try s.Add('x'); except on E: EAccessViolation do Log(E.ClassName, 'add'); end;
  try s.Free; except on E: EAccessViolation do Log('freed again'); end;
  try Log(c[0]); except on E: EAccessViolation do Log('index of a copy'); end;
  o := TComponent.Create(nil);
  c := TComponent.Create(o);
  o.Free;
  try c.Name := 'x'; except on E: EAccessViolation do Log('owner freed'); end;
  b := TBitmap.Create;
  c := b.Canvas;
  b.Free;
  try c.Pen.Color := 0; except on E: EAccessViolation do Log('bitmap freed'); end;
  // A member read once and then read again after the object went.
  x := Exception.Create('m');
  for i := 1 to 2 do
    try Log(x.Message); x.Free; except on E: EAccessViolation do Log('message after Free'); end;
  l := TList.Create;
  l.Add(s);
  Log(l[0] = nil, s = nil, l.Count);
  l.Free;
  s.Text := 'ends the run';
end;
--- expect
log EAccessViolation add
log freed again
log index of a copy
log owner freed
log bitmap freed
log m
log message after Free
log True False 1
exception EAccessViolation: Access violation: the object was freed before this use
