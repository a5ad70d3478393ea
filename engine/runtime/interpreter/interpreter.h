// Runs script functions.
//
// A call from script to script is a frame on the value stack, so its depth is bounded by that stack
// alone. Only native code that calls back into a script starts another activation.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

// Leaves the function's result in ctx.return_cell. It must run under RunProtected, which receives
// the errors that the script does not catch. The outermost activation ends with a collection.
void Interpret(EngineContext& ctx, const ScriptValue& this_value, const FunctionBlock& function,
               ArgumentList arguments);

}  // namespace tolvex
