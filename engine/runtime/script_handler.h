// An event handler that native code keeps for a script.
//
// It stores only functions, keeps its function alive, and is empty once the engine has ended. So it
// can stand anywhere: in an instance, in a class's state, or in a process-wide record.
//
//   if (!socket.on_close) return;
//   EngineContext& ctx = *socket.on_close.context();
//   socket.on_close.call(socket.scriptValue(), {AnsiToStringValue(ctx, reason)});
#pragma once

#include <optional>

#include "engine/runtime/native_calls.h"
#include "engine/runtime/rooted_value.h"

namespace tolvex {

class ScriptHandler {
 public:
  explicit operator bool() const { return function_.context() != nullptr; }

  // The function, or undefined.
  ScriptValue get() const { return function_.get(); }

  // The function's engine, or null.
  EngineContext* context() const { return function_.context(); }

  // Any other value than a function leaves the handler as it is.
  void assign(EngineContext& ctx, const ScriptValue& value) {
    if (value.isFunction()) function_.set(ctx, value);
  }

  void clear() { function_.clear(); }

  // The function's result; nothing when there is no function or it ended in an error. The script
  // may replace this handler or end its owner while it runs: an owner that goes on afterwards holds
  // an InstanceRef to itself.
  std::optional<ScriptValue> call(ScriptValue this_value, ArgumentList arguments = {}) const;

 private:
  RootedValue function_;
};

}  // namespace tolvex
