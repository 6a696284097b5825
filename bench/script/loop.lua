-- The interpreter benchmark loop in Lua 5.4 (the same program as loop.pas).
local function run()
  local n = 0
  local x = 0.0
  for i = 1, 1000000 do
    x = x + i * 0.5 / 3.0 - x * 0.001
    if i % 7 == 0 then
      n = n + 1
    end
    local s = tostring(i)
    n = n + #string.sub(s, 2, 4)
  end
  return n
end
return run
