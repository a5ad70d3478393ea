-- Allocates and walks binary trees of depth 4 to 15, keeping one long-lived tree.
local function bottomUp(depth)
  if depth == 0 then return {} end
  depth = depth - 1
  return { bottomUp(depth), bottomUp(depth) }
end

local function check(node)
  if node[1] == nil then return 1 end
  return 1 + check(node[1]) + check(node[2])
end

local function main(maxDepth)
  local total = check(bottomUp(maxDepth + 1))
  local longLived = bottomUp(maxDepth)
  for depth = 4, maxDepth, 2 do
    local iterations = math.floor(2 ^ (maxDepth - depth + 4))
    for _ = 1, iterations do total = total + check(bottomUp(depth)) end
  end
  return total + check(longLived)
end

print(string.format("%d", main(15)))
