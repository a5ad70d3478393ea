// Mark and sweep.
//
// Only the interpreter collects, between instructions. So a value that native code holds is safe
// until that code runs a script: by calling a function, by converting an object to a string or a
// number, or by pumping messages. What it passes to that call survives the call. Anything else it
// still needs afterwards belongs in a RootedValue.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

// For the mark operation of a host class.
void GcMarkValue(EngineContext& ctx, const ScriptValue& value);

// The roots are the constants, the globals, the classes, every RootedValue, the return cell, and
// the value stack down to the pointer saved in the context.
void GcCollect(EngineContext& ctx);

// Ends every native instance, then every class, then every block.
void GcFinaliseAll(EngineContext& ctx);

}  // namespace tolvex
