-- Adds the integers below 130 million, whose sum a double still holds exactly, in a local.
local function main(n)
  local s = 0
  for i = 0, n - 1 do s = s + i end
  return string.format("%d", s)
end

print(main(130000000))
