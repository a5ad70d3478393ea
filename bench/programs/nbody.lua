-- Moves the four giant planets around the sun, and gives the energy before and after.
local sqrt = math.sqrt

local function system()
  local pi = 3.141592653589793
  local mass = 4 * pi * pi
  local days = 365.24
  local bodies = {
    { x = 0.0, y = 0.0, z = 0.0, vx = 0.0, vy = 0.0, vz = 0.0, mass = mass },
    { x = 4.84143144246472090e+00, y = -1.16032004402742839e+00, z = -1.03622044471123109e-01,
      vx = 1.66007664274403694e-03 * days, vy = 7.69901118419740425e-03 * days,
      vz = -6.90460016972063023e-05 * days, mass = 9.54791938424326609e-04 * mass },
    { x = 8.34336671824457987e+00, y = 4.12479856412430479e+00, z = -4.03523417114321381e-01,
      vx = -2.76742510726862411e-03 * days, vy = 4.99852801234917238e-03 * days,
      vz = 2.30417297573763929e-05 * days, mass = 2.85885980666130812e-04 * mass },
    { x = 1.28943695621391310e+01, y = -1.51111514016986312e+01, z = -2.23307578892655734e-01,
      vx = 2.96460137564761618e-03 * days, vy = 2.37847173959480950e-03 * days,
      vz = -2.96589568540237556e-05 * days, mass = 4.36624404335156298e-05 * mass },
    { x = 1.53796971148509165e+01, y = -2.59193146099879641e+01, z = 1.79258772950371181e-01,
      vx = 2.68067772490389322e-03 * days, vy = 1.62824170038242295e-03 * days,
      vz = -9.51592254519715870e-05 * days, mass = 5.15138902046611451e-05 * mass },
  }
  local px, py, pz = 0.0, 0.0, 0.0
  for i = 1, #bodies do
    local b = bodies[i]
    px = px + b.vx * b.mass
    py = py + b.vy * b.mass
    pz = pz + b.vz * b.mass
  end
  bodies[1].vx = -px / mass
  bodies[1].vy = -py / mass
  bodies[1].vz = -pz / mass
  return bodies
end

local function advance(bodies, dt)
  local count = #bodies
  for i = 1, count do
    local a = bodies[i]
    for j = i + 1, count do
      local b = bodies[j]
      local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z
      local distance2 = dx * dx + dy * dy + dz * dz
      local magnitude = dt / (distance2 * sqrt(distance2))
      local am, bm = a.mass * magnitude, b.mass * magnitude
      a.vx = a.vx - dx * bm
      a.vy = a.vy - dy * bm
      a.vz = a.vz - dz * bm
      b.vx = b.vx + dx * am
      b.vy = b.vy + dy * am
      b.vz = b.vz + dz * am
    end
  end
  for k = 1, count do
    local c = bodies[k]
    c.x = c.x + dt * c.vx
    c.y = c.y + dt * c.vy
    c.z = c.z + dt * c.vz
  end
end

local function energy(bodies)
  local e = 0.0
  for i = 1, #bodies do
    local a = bodies[i]
    e = e + 0.5 * a.mass * (a.vx * a.vx + a.vy * a.vy + a.vz * a.vz)
    for j = i + 1, #bodies do
      local b = bodies[j]
      local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z
      e = e - a.mass * b.mass / sqrt(dx * dx + dy * dy + dz * dz)
    end
  end
  return e
end

local function round(x) return math.floor(x + 0.5) end

local function main(steps)
  local bodies = system()
  local before = round(energy(bodies) * 1e9)
  for _ = 1, steps do advance(bodies, 0.01) end
  return string.format("%d %d", before, round(energy(bodies) * 1e9))
end

print(main(500000))
