// Application.setInterval and clearInterval. The timers belong to the thread, so any message loop
// delivers them, even one that a script is waiting in.
#pragma once

#include "engine/runtime/host_call.h"

namespace tolvex {

// (function, milliseconds, arguments...) or (object, method name, milliseconds, arguments...).
// Gives the timer's id, or 0.
ScriptValue SetInterval(HostCall& call);

ScriptValue ClearInterval(HostCall& call);

void StopAllIntervalTimers();

}  // namespace tolvex
