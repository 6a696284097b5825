unit LinesBench;
{ The interpreter benchmark on lines of text: lines built from fields with zero-padded numbers, then
  split at the separators with Pos and Copy. The same program in Lua is lines.lua. }

function Pad(n, width: integer): string;
begin
  Result := IntToStr(n);
  while Length(Result) < width do
    Result := '0' + Result;
end;

function main: integer;
var
  i, p, total: integer;
  line, rest, field: string;
begin
  total := 0;
  for i := 1 to 20000 do
  begin
    line := Pad(i, 6) + ';Panel ' + IntToStr(i mod 7) + ';' + IntToStr(i * 3) + ';' +
      Pad(i mod 1000, 4);
    rest := line;
    p := Pos(';', rest);
    while p > 0 do
    begin
      field := Copy(rest, 1, p - 1);
      total := total + Length(field);
      rest := Copy(rest, p + 1, Length(rest));
      p := Pos(';', rest);
    end;
    total := total + Length(rest);
  end;
  Result := total;
end;

end.
