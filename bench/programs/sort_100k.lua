-- Sorts 100,000 numbers with a comparison function, five times over.
local function ascending(a, b) return a < b end

local function main(rounds)
  local seed, total = 42, 0
  for _ = 1, rounds do
    local numbers = {}
    for i = 1, 100000 do
      seed = seed * 16807 % 2147483647
      numbers[i] = seed % 1000000
    end
    table.sort(numbers, ascending)
    for k = 1, 100000, 997 do total = total + numbers[k] end
  end
  return string.format("%d", total)
end

print(main(5))
