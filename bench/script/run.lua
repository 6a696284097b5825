-- Runs a benchmark program (a file that returns a function) a number of times and prints
-- the processor seconds of one run and the program's result.
local program = dofile(arg[1])
local runs = tonumber(arg[2]) or 1
local result
local start = os.clock()
for _ = 1, runs do
  result = program()
end
print(string.format("%.9f %s", (os.clock() - start) / runs, tostring(result)))
