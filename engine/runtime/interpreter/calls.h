// What a call instruction calls.
//
// `top` is the top of the value stack: the callee or the receiver, with the count and the arguments
// behind it. Each function here leaves `this` in that cell. Native code it runs at once; a script
// function it hands back for the interpreter to enter.
#pragma once

#include <optional>

#include "engine/runtime/call_frame.h"
#include "engine/runtime/value.h"

namespace tolvex {

// A script function that is still to be entered, or any other call's result.
struct CallOutcome {
  FunctionCode* enter = nullptr;
  ScriptValue result;
};

CallOutcome CallValue(EngineContext& ctx, ScriptValue& top);
CallOutcome CallMember(EngineContext& ctx, ScriptValue& top, AtomIndex name);

// The new object takes the constructor's cell.
CallOutcome ConstructValue(EngineContext& ctx, ScriptValue& top);

// A call by name inside `with`. Nothing when no object of the frame has such a method.
std::optional<CallOutcome> CallInWithScopes(EngineContext& ctx, CallFrame frame, ScriptValue& top,
                                            AtomIndex name);

}  // namespace tolvex
