-- Writes 2,000 records as JSON text, reads the text back into objects and arrays, and sums them.
local byte, sub, concat = string.byte, string.sub, table.concat

local function quote(text)
  return '"' .. text:gsub('[\\"]', "\\%0") .. '"'
end

local function write(records)
  local parts = {}
  for i = 1, #records do
    local r = records[i]
    parts[i] = string.format('{"id":%d,"name":%s,"tags":[%s],"cents":%d,"open":%s}', r.id,
                             quote(r.name), concat(r.tags, ","), r.cents, r.open and "true" or "false")
  end
  return "[" .. concat(parts, ",") .. "]"
end

local readValue

local function skipBlanks(reader)
  while byte(reader.text, reader.at) == 32 do reader.at = reader.at + 1 end
end

local function readNumber(reader)
  local sign = 1
  if byte(reader.text, reader.at) == 45 then
    sign = -1
    reader.at = reader.at + 1
  end
  local n = 0
  local c = byte(reader.text, reader.at)
  while c and c >= 48 and c <= 57 do
    n = n * 10 + (c - 48)
    reader.at = reader.at + 1
    c = byte(reader.text, reader.at)
  end
  return sign * n
end

local function readString(reader)
  local parts = {}
  local start = reader.at + 1
  local i = start
  while true do
    local c = byte(reader.text, i)
    if c == 34 then break end
    if c == 92 then
      parts[#parts + 1] = sub(reader.text, start, i - 1)
      start = i + 1
      i = i + 1
    end
    i = i + 1
  end
  parts[#parts + 1] = sub(reader.text, start, i - 1)
  reader.at = i + 1
  return concat(parts)
end

local function readArray(reader)
  local items = {}
  reader.at = reader.at + 1
  skipBlanks(reader)
  if byte(reader.text, reader.at) == 93 then
    reader.at = reader.at + 1
    return items
  end
  while true do
    items[#items + 1] = readValue(reader)
    skipBlanks(reader)
    local c = byte(reader.text, reader.at)
    reader.at = reader.at + 1
    if c == 93 then return items end
  end
end

local function readObject(reader)
  local object = {}
  reader.at = reader.at + 1
  while true do
    skipBlanks(reader)
    local key = readString(reader)
    skipBlanks(reader)
    reader.at = reader.at + 1
    object[key] = readValue(reader)
    skipBlanks(reader)
    local c = byte(reader.text, reader.at)
    reader.at = reader.at + 1
    if c == 125 then return object end
  end
end

readValue = function(reader)
  skipBlanks(reader)
  local c = byte(reader.text, reader.at)
  if c == 123 then return readObject(reader) end
  if c == 91 then return readArray(reader) end
  if c == 34 then return readString(reader) end
  if c == 116 then
    reader.at = reader.at + 4
    return true
  end
  if c == 102 then
    reader.at = reader.at + 5
    return false
  end
  return readNumber(reader)
end

local function main(rounds)
  local records = {}
  for i = 0, 1999 do
    records[i + 1] = { id = i, name = 'item "' .. i .. '" of \\ the list',
                       tags = { i % 7, i % 11, i % 13 }, cents = i * 199 - 50000, open = i % 3 == 0 }
  end
  local total = 0
  for _ = 1, rounds do
    local text = write(records)
    local read = readValue({ text = text, at = 1 })
    for k = 1, #read do
      local r = read[k]
      total = total + r.id + #r.name + r.tags[3] + r.cents + (r.open and 1 or 0)
    end
    total = total + #text
  end
  return string.format("%d", total)
end

print(main(20))
