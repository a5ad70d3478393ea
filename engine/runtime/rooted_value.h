// A script value that native code keeps: every collection marks it.
//
// It may outlive its engine. When the engine ends, the value becomes undefined and context() null,
// so a timer or a window that holds one can never reach into an engine that is gone.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

class RootedValue {
 public:
  constexpr RootedValue() = default;
  RootedValue(EngineContext& ctx, ScriptValue value) { set(ctx, value); }
  RootedValue(const RootedValue& other) { *this = other; }
  RootedValue& operator=(const RootedValue& other);
  ~RootedValue() { clear(); }

  const ScriptValue& get() const { return value_; }
  EngineContext* context() const { return ctx_; }

  void set(EngineContext& ctx, ScriptValue value);
  void clear();

  // For the collector.
  const RootedValue* next() const { return next_; }
  static void forgetAll(EngineContext& ctx);

 private:
  ScriptValue value_;
  EngineContext* ctx_ = nullptr;
  RootedValue* next_ = nullptr;
  RootedValue** link_ = nullptr;  // the pointer of the list that points here
};

}  // namespace tolvex
