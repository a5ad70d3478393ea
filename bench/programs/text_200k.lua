-- Builds a text of 200 KB with .., a line at a time, then splits it into lines and fields again.
local function main(rounds)
  local total = 0
  for _ = 1, rounds do
    local text, i = "", 0
    while #text < 200000 do
      text = text .. "line " .. i .. "," .. i * 3 % 1000 .. "\n"
      i = i + 1
    end
    for line in text:gmatch("([^\n]*)\n") do
      local name, value = line:match("^([^,]*),([^,]*)$")
      if name then total = total + tonumber(value) + #name end
    end
  end
  return string.format("%d", total)
end

print(main(3))
