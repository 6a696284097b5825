-- The interpreter benchmark on small float functions in Lua 5.4 (the same program as
-- floats.pas).
local function clamp(x, lo, hi)
  if x < lo then
    return lo
  elseif x > hi then
    return hi
  else
    return x
  end
end

local function area(w, h)
  return w * h / 1000000.0
end

local function markup(price, percent)
  return price * (1.0 + percent / 100.0)
end

local function discount(price, percent)
  return price - price * percent / 100.0
end

local function run()
  local total = 0.0
  for i = 1, 200000 do
    local w = clamp(50.0 + (i % 2100), 100.0, 2000.0)
    local h = clamp(150.0 + (i % 2600), 200.0, 2500.0)
    local p = markup(area(w, h) * 1500.0, 25.0)
    if i % 10 == 0 then
      p = discount(p, 5.0)
    end
    total = total + p
  end
  -- rounded to the nearest integer, as storing into an integer variable does
  return math.floor(total / 1000.0 + 0.5)
end
return run
