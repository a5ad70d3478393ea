// The objects of a frame's open with statements. Names are sought in the outermost one first.
#pragma once

#include <optional>

#include "engine/runtime/call_frame.h"

namespace tolvex {

void EnterWithScope(EngineContext& ctx, CallFrame frame, const ScriptValue& object);

// Does nothing when fewer than `count` are open.
void LeaveWithScopes(CallFrame frame, int count);

std::optional<ScriptValue> GetFromWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name);

// False when no object has the name.
bool SetInWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name, const ScriptValue& value);

void DeleteFromWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name);

}  // namespace tolvex
