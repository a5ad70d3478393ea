#include "objects/app/application/interval_timers.h"

#include "engine/runtime/native_calls.h"
#include "framework/application.h"
#include "objects/host/class_host.h"

namespace tolvex {

void IntervalTimers::Fire(const Timer& timer) {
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

void IntervalTimers::OnTick(HWND window, UINT_PTR id, DWORD) try {
  const IntervalTimers* timers = TimerWindow::OwnerOf<IntervalTimers>(window);
  const auto found = timers->timers_.find(id);
  if (found == timers->timers_.end()) return;
  EngineContext* const ctx = found->second.target.context();
  if (!ctx) return;
  // A timer that is always due keeps the message loop from idling, where an engine would end.
  const ScriptNesting nesting(HostOf(*ctx));
  // The nesting may have ended an engine whose end was put off, and these timers with it.
  timers = TimerWindow::OwnerOf<IntervalTimers>(window);
  if (!timers) return;
  // From a copy, as its handler may well clear it.
  if (const auto again = timers->timers_.find(id); again != timers->timers_.end()) {
    Fire(Timer(again->second));
  }
} catch (...) {
  ReportCurrentException();
}

ScriptValue IntervalTimers::set(HostCall& call) {
  const std::optional<std::string> method = call.ansi(1);
  const int period_index = method ? 2 : 1;
  const std::optional<int32_t> period = call.int32(period_index);
  if (!period || (!method && !call.arg(0).isFunction())) return Integer(0);

  Timer timer{RootedValue(call.ctx, call.arg(0)), method.value_or("")};
  for (const ScriptValue& argument : call.arguments().from(period_index + 1)) {
    timer.arguments.emplace_back(call.ctx, argument);
  }
  const UINT_PTR id = window_.start(*period);
  if (id) timers_.insert_or_assign(id, std::move(timer));
  return Integer(id);
}

ScriptValue IntervalTimers::clear(HostCall& call) {
  const std::optional<int64_t> id = call.integer(0);
  if (id && timers_.erase(*id)) window_.stop(*id);
  return Undefined();
}

}  // namespace tolvex
