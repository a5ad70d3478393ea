-- The most flips of a pancake stack among the permutations of nine, and their checksum.
local function main(n)
  local perm, perm1, count = {}, {}, {}
  for i = 0, n - 1 do perm[i], perm1[i], count[i] = 0, i, 0 end
  local maxFlips, checksum, permutations, r = 0, 0, 0, n
  while true do
    while r ~= 1 do
      count[r - 1] = r
      r = r - 1
    end
    for k = 0, n - 1 do perm[k] = perm1[k] end
    local flips = 0
    local first = perm[0]
    while first ~= 0 do
      local lo, hi = 0, first
      while lo < hi do
        perm[lo], perm[hi] = perm[hi], perm[lo]
        lo, hi = lo + 1, hi - 1
      end
      flips = flips + 1
      first = perm[0]
    end
    if flips > maxFlips then maxFlips = flips end
    if permutations % 2 == 0 then checksum = checksum + flips else checksum = checksum - flips end
    while true do
      if r == n then return string.format("%d %d", checksum, maxFlips) end
      local perm0 = perm1[0]
      for m = 0, r - 1 do perm1[m] = perm1[m + 1] end
      perm1[r] = perm0
      count[r] = count[r] - 1
      if count[r] > 0 then break end
      r = r + 1
    end
    permutations = permutations + 1
  end
end

print(main(9))
