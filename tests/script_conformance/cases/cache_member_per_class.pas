{ One place in the text reads a member of objects of different classes in turn (a published
  property of one, a registered member of the other, nothing of a third): each object answers
  with its own class's member, whatever the place answered before. }
var
  c, x, o: Variant;
  i: Integer;
begin
  c := TComponent.Create(nil);
  x := Exception.Create('boom');
  for i := 1 to 4 do begin
    if i mod 2 = 1 then o := c else o := x;
    Log(o.ClassName);
  end;
  o := TStringList.Create;
  for i := 1 to 2 do begin
    if i = 2 then o := x;
    try Log(o.Message); except Log('no Message'); end;
  end;
end;
--- expect
log TComponent
log Exception
log TComponent
log Exception
log no Message
log boom
