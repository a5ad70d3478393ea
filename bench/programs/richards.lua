-- An operating system's scheduler, after the classic Richards benchmark: six tasks pass packets
-- between an idle task, a worker, two handlers and two devices.
local ID_IDLE, ID_WORKER, ID_HANDLER_A, ID_HANDLER_B, ID_DEVICE_A, ID_DEVICE_B = 0, 1, 2, 3, 4, 5
local KIND_DEVICE, KIND_WORK, DATA_SIZE = 0, 1, 4
-- LuaJIT has a library for it, and Lua 5.4 an operator that LuaJIT cannot read.
local bxor = bit and bit.bxor or load("return function(a, b) return a ~ b end")()

local function Packet(link, id, kind)
  return { link = link, id = id, kind = kind, a1 = 0, a2 = { 0, 0, 0, 0 } }
end

local function append(packet, queue)
  packet.link = nil
  if queue == nil then return packet end
  local last = queue
  while last.link ~= nil do last = last.link end
  last.link = packet
  return queue
end

-- A task may wait for a packet and be held. One that waits and has a packet takes it when it runs.
local function Task(scheduler, id, priority, queue, kind, v1, v2, waiting)
  local task = { id = id, priority = priority, queue = queue, kind = kind,
                 packetPending = queue ~= nil, waiting = waiting, held = false,
                 link = scheduler.list, v1 = v1, v2 = v2 }
  scheduler.list = task
  scheduler.table[id] = task
end

local function isHeldOrSuspended(task)
  return task.held or (not task.packetPending and task.waiting)
end

local function checkPriorityAdd(task, current, packet)
  if task.queue == nil then
    task.queue = packet
    task.packetPending = true
    if task.priority > current.priority then return task end
  else
    task.queue = append(packet, task.queue)
  end
  return current
end

local function release(scheduler, id)
  local task = scheduler.table[id]
  if task == nil then return task end
  task.held = false
  if task.priority > scheduler.current.priority then return task end
  return scheduler.current
end

local function holdCurrent(scheduler)
  scheduler.holdCount = scheduler.holdCount + 1
  scheduler.current.held = true
  return scheduler.current.link
end

local function suspendCurrent(scheduler)
  scheduler.current.waiting = true
  return scheduler.current
end

local function queuePacket(scheduler, packet)
  local task = scheduler.table[packet.id]
  if task == nil then return task end
  scheduler.queueCount = scheduler.queueCount + 1
  packet.link = nil
  packet.id = scheduler.current.id
  return checkPriorityAdd(task, scheduler.current, packet)
end

local function runIdle(scheduler, task)
  task.v2 = task.v2 - 1
  if task.v2 == 0 then return holdCurrent(scheduler) end
  if task.v1 % 2 == 0 then
    task.v1 = math.floor(task.v1 / 2)
    return release(scheduler, ID_DEVICE_A)
  end
  task.v1 = bxor(math.floor(task.v1 / 2), 0xD008)
  return release(scheduler, ID_DEVICE_B)
end

local function runWorker(scheduler, task, packet)
  if packet == nil then return suspendCurrent(scheduler) end
  task.v1 = task.v1 == ID_HANDLER_A and ID_HANDLER_B or ID_HANDLER_A
  packet.id = task.v1
  packet.a1 = 0
  for i = 1, DATA_SIZE do
    task.v2 = task.v2 + 1
    if task.v2 > 26 then task.v2 = 1 end
    packet.a2[i] = task.v2
  end
  return queuePacket(scheduler, packet)
end

local function runHandler(scheduler, task, packet)
  if packet ~= nil then
    if packet.kind == KIND_WORK then task.v1 = append(packet, task.v1)
    else task.v2 = append(packet, task.v2) end
  end
  if task.v1 ~= nil then
    local count = task.v1.a1
    if count < DATA_SIZE then
      if task.v2 ~= nil then
        local device = task.v2
        task.v2 = task.v2.link
        device.a1 = task.v1.a2[count + 1]
        task.v1.a1 = count + 1
        return queuePacket(scheduler, device)
      end
    else
      local work = task.v1
      task.v1 = task.v1.link
      return queuePacket(scheduler, work)
    end
  end
  return suspendCurrent(scheduler)
end

local function runDevice(scheduler, task, packet)
  if packet == nil then
    if task.v1 == nil then return suspendCurrent(scheduler) end
    local pending = task.v1
    task.v1 = nil
    return queuePacket(scheduler, pending)
  end
  task.v1 = packet
  return holdCurrent(scheduler)
end

local runners = { [0] = runIdle, runWorker, runHandler, runDevice }

local function runTask(scheduler, task)
  local packet = nil
  if task.packetPending and task.waiting and not task.held then
    packet = task.queue
    task.queue = packet.link
    task.packetPending = task.queue ~= nil
    task.waiting = false
  end
  return runners[task.kind](scheduler, task, packet)
end

local function schedule(scheduler)
  scheduler.current = scheduler.list
  while scheduler.current ~= nil do
    if isHeldOrSuspended(scheduler.current) then scheduler.current = scheduler.current.link
    else scheduler.current = runTask(scheduler, scheduler.current) end
  end
end

local function round(count)
  local scheduler = { queueCount = 0, holdCount = 0, table = {}, list = nil, current = nil }
  Task(scheduler, ID_IDLE, 0, nil, 0, 1, count, false)
  local work = Packet(Packet(nil, ID_WORKER, KIND_WORK), ID_WORKER, KIND_WORK)
  Task(scheduler, ID_WORKER, 1000, work, 1, ID_HANDLER_A, 0, true)
  local a = Packet(Packet(Packet(nil, ID_DEVICE_A, KIND_DEVICE), ID_DEVICE_A, KIND_DEVICE),
                   ID_DEVICE_A, KIND_DEVICE)
  Task(scheduler, ID_HANDLER_A, 2000, a, 2, nil, nil, true)
  local b = Packet(Packet(Packet(nil, ID_DEVICE_B, KIND_DEVICE), ID_DEVICE_B, KIND_DEVICE),
                   ID_DEVICE_B, KIND_DEVICE)
  Task(scheduler, ID_HANDLER_B, 3000, b, 2, nil, nil, true)
  Task(scheduler, ID_DEVICE_A, 4000, nil, 3, nil, nil, true)
  Task(scheduler, ID_DEVICE_B, 5000, nil, 3, nil, nil, true)
  schedule(scheduler)
  return scheduler.queueCount * 10000 + scheduler.holdCount
end

local total = 0
for _ = 1, 300 do total = total + round(1000) end
print(string.format("%d", total))
