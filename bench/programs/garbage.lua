-- Makes about a gigabyte of short-lived strings, tables and records while a megabyte stays alive.
local function main()
  local live = {}
  for i = 1, 1000 do live[i] = "" end
  local made, round = 0, 0
  while made < 1000000000 do
    local piece = "record " .. round .. " "
    while #piece < 500 do piece = piece .. piece end
    local record = { id = round, text = piece, parts = { round, #piece } }
    live[round % 1000 + 1] = record.text
    made = made + #piece * 2 + 200
    round = round + 1
  end
  local kept = 0
  for k = 1, 1000 do kept = kept + #live[k] end
  return string.format("%d %d", round, kept)
end

print(main())
