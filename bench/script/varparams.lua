-- The interpreter benchmark on var parameters in Lua 5.4 (the same program as varparams.pas):
-- the totals travel down as arguments and come back as results.
local function addPart(w, h, area, count)
  return area + w * h, count + 1
end

local function addSection(n, area, count)
  for i = 1, 4 do
    area, count = addPart(n + i, n * 2 + i, area, count)
  end
  return area, count
end

local function addCabinet(k, area, count)
  for s = 1, 5 do
    area, count = addSection(k + s, area, count)
  end
  return area, count
end

local function run()
  local area, count = 0, 0
  for c = 1, 20000 do
    area, count = addCabinet(c % 50, area, count)
  end
  return area % 1000000 + count
end
return run
