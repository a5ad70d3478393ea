// Application.setInterval and clearInterval. A timer's message reaches any message loop of the
// thread, even one that a script is waiting in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/runtime/host_call.h"
#include "engine/runtime/rooted_value.h"
#include "framework/timer_window.h"

namespace tolvex {

// The timers of one engine, which end with it.
class IntervalTimers {
 public:
  IntervalTimers() = default;

  // (function, milliseconds, arguments...) or (object, method name, milliseconds, arguments...).
  // Gives the timer's id, or 0.
  ScriptValue set(HostCall& call);
  ScriptValue clear(HostCall& call);

 private:
  struct Timer {
    RootedValue target;
    std::string method;  // of a target that is not a function
    std::vector<RootedValue> arguments;
  };

  static void OnTick(HWND window, UINT_PTR id, DWORD);
  static void Fire(const Timer& timer);

  std::map<int64_t, Timer> timers_;   // by id
  TimerWindow window_{this, OnTick};  // last, so that its timers end first
};

}  // namespace tolvex
