unit FibBench;
{ The interpreter benchmark recursion: Fib(25) by the naive recursive function.
  The same program in Lua is fib.lua. }

function Fib(n: integer): integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;

function main: integer;
begin
  Result := Fib(25);
end;

end.
