-- The spectral norm of an infinite matrix, from ten steps of the power method on 350 rows.
local function a(i, j)
  local ij = i + j
  return 1.0 / (ij * (ij + 1) / 2 + i + 1)
end

local function timesA(v, out, n)
  for i = 0, n - 1 do
    local sum = 0.0
    for j = 0, n - 1 do sum = sum + a(i, j) * v[j + 1] end
    out[i + 1] = sum
  end
end

local function timesTransposedA(v, out, n)
  for i = 0, n - 1 do
    local sum = 0.0
    for j = 0, n - 1 do sum = sum + a(j, i) * v[j + 1] end
    out[i + 1] = sum
  end
end

local function timesAtA(v, out, scratch, n)
  timesA(v, scratch, n)
  timesTransposedA(scratch, out, n)
end

local function main(n)
  local u, v, scratch = {}, {}, {}
  for i = 1, n do u[i], v[i], scratch[i] = 1.0, 0.0, 0.0 end
  for _ = 1, 10 do
    timesAtA(u, v, scratch, n)
    timesAtA(v, u, scratch, n)
  end
  local uv, vv = 0.0, 0.0
  for k = 1, n do
    uv = uv + u[k] * v[k]
    vv = vv + v[k] * v[k]
  end
  return string.format("%d", math.floor(math.sqrt(uv / vv) * 1e9 + 0.5))
end

print(main(350))
