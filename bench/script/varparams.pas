unit VarParamBench;
{ The interpreter benchmark on var parameters: totals of area and part count passed down and
  back through three levels of calls (cabinet, section, part). The same program in Lua is
  varparams.lua, where the totals come back as results. }

procedure AddPart(w, h: integer; var area, count: integer);
begin
  area := area + w * h;
  count := count + 1;
end;

procedure AddSection(n: integer; var area, count: integer);
var
  i: integer;
begin
  for i := 1 to 4 do
    AddPart(n + i, n * 2 + i, area, count);
end;

procedure AddCabinet(k: integer; var area, count: integer);
var
  s: integer;
begin
  for s := 1 to 5 do
    AddSection(k + s, area, count);
end;

function main: integer;
var
  c, area, count: integer;
begin
  area := 0;
  count := 0;
  for c := 1 to 20000 do
    AddCabinet(c mod 50, area, count);
  Result := area mod 1000000 + count;
end;

end.
