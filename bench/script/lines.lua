-- The interpreter benchmark on lines of text in Lua 5.4 (the same program as lines.pas).
local function pad(n, width)
  local s = tostring(n)
  while #s < width do
    s = "0" .. s
  end
  return s
end

local function run()
  local total = 0
  for i = 1, 20000 do
    local line = pad(i, 6) .. ";Panel " .. tostring(i % 7) .. ";" .. tostring(i * 3) .. ";" ..
      pad(i % 1000, 4)
    local rest = line
    local p = string.find(rest, ";", 1, true)
    while p do
      local field = string.sub(rest, 1, p - 1)
      total = total + #field
      rest = string.sub(rest, p + 1, #rest)
      p = string.find(rest, ";", 1, true)
    end
    total = total + #rest
  end
  return total
end
return run
