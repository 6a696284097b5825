-- The text benchmark in Lua 5.4 (the same program as text.pas): building, searching, cutting,
-- trimming, converting and formatting texts with the standard library's routines.
local function run()
  local n = 0
  for i = 1, 200000 do
    local s = 'item ' .. tostring(i) .. '; code ' .. tostring(i % 1000)
    local p = string.find(s, ';', 1, true)
    local t = string.match(string.sub(s, p + 1, p + 100), '^%s*(.-)%s*$')
    n = n + #t + tonumber(string.sub(s, 6, p - 1)) % 7
    t = string.format('%d/%s', i, string.upper(t))
    n = n + #t
  end
  return n
end
return run
