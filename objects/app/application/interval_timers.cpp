#include "objects/app/application/interval_timers.h"

#include <windows.h>

#include <map>

#include "engine/runtime/native_calls.h"
#include "engine/runtime/rooted_value.h"
#include "framework/application.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

struct IntervalTimer {
  ScriptClassHost* host;
  RootedValue target;
  std::string method;  // of a target that is not a function
  std::vector<RootedValue> arguments;
};

// By timer id, which is all that the system tells a timer's procedure.
std::map<int64_t, IntervalTimer> interval_timers;

void Fire(const IntervalTimer& timer) {
  EngineContext* const ctx = timer.target.context();
  if (!ctx) return;
  std::vector<ScriptValue> arguments;
  for (const RootedValue& argument : timer.arguments) arguments.push_back(argument.get());

  if (timer.target.get().isFunction()) {
    CallGlobalFunction(*ctx, timer.target.get(), arguments);
  } else {
    CallMethodByName(*ctx, timer.target.get(), timer.method, arguments);
  }
}

void CALLBACK IntervalTimerProc(HWND, UINT, UINT_PTR id, DWORD) try {
  const auto timer = interval_timers.find(id);
  if (timer == interval_timers.end()) return;
  // A timer that is always due keeps the message loop from idling, where an engine would end.
  const ScriptNesting nesting(*timer->second.host);
  // From a copy, as its handler may well clear it. The nesting may have ended its engine.
  if (interval_timers.contains(id)) Fire(IntervalTimer(interval_timers.at(id)));
} catch (...) {
  ReportCurrentException();
}

}  // namespace

ScriptValue SetInterval(HostCall& call) {
  const std::optional<std::string> method = call.ansi(1);
  const int period_index = method ? 2 : 1;
  const std::optional<int32_t> period = call.int32(period_index);
  if (!period || (!method && !call.arg(0).isFunction())) return Integer(0);

  IntervalTimer timer{&HostOf(call.ctx), RootedValue(call.ctx, call.arg(0)), method.value_or("")};
  for (const ScriptValue& argument : call.arguments().from(period_index + 1)) {
    timer.arguments.emplace_back(call.ctx, argument);
  }
  const UINT_PTR id = SetTimer(nullptr, 0, *period, IntervalTimerProc);
  if (id) interval_timers[id] = timer;
  return Integer(id);
}

ScriptValue ClearInterval(HostCall& call) {
  const std::optional<int64_t> id = call.integer(0);
  if (id && interval_timers.erase(*id)) KillTimer(nullptr, *id);
  return Undefined();
}

void StopAllIntervalTimers() {
  for (const auto& [id, timer] : interval_timers) KillTimer(nullptr, id);
  interval_timers.clear();
}

}  // namespace tolvex
