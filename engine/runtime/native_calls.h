// Calls from native code into scripts.
//
// Each gives true and leaves the result in ctx.return_cell, or gives false and leaves the reason in
// ctx.message. The values passed stay alive through the call, whatever the script does with them,
// so the caller may read back an object that it handed over.
#pragma once

#include <string_view>

#include "engine/runtime/value.h"

namespace tolvex {

// The function is a script function, or a host object that can be called.
bool CallFunctionValue(EngineContext& ctx, ScriptValue this_value, ScriptValue function,
                       ArgumentList arguments = {});

// With null for this.
bool CallGlobalFunction(EngineContext& ctx, const ScriptValue& function,
                        ArgumentList arguments = {});
bool CallGlobalFunction(EngineContext& ctx, std::string_view name, ArgumentList arguments = {});

bool CallMethodByName(EngineContext& ctx, ScriptValue receiver, std::string_view name,
                      ArgumentList arguments = {});

}  // namespace tolvex
