-- The interpreter benchmark on arrays in Lua 5.4 (the same program as arrays.pas).
local function run()
  local a = {}
  local seed = 1
  for i = 1, 2000 do
    seed = (seed * 1103 + 12345) % 32768
    a[i] = seed
  end
  for i = 2, 2000 do
    local x = a[i]
    local j = i - 1
    while j >= 1 and a[j] > x do
      a[j + 1] = a[j]
      j = j - 1
    end
    a[j + 1] = x
  end
  local sum = 0
  for i = 1, 2000 do
    sum = (sum + a[i] * i) % 1000000
  end
  local t = {}
  for i = 1, 200 do
    local row = {}
    for j = 1, 200 do
      row[j] = i * j % 17
    end
    t[i] = row
  end
  for i = 1, 200 do
    for j = 1, 200 do
      sum = sum + t[i][j]
    end
  end
  for j = 1, 200 do
    for i = 1, 200 do
      sum = sum + t[i][j] * j
    end
  end
  return sum
end
return run
