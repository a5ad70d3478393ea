// Dll and DllParam: exported functions of native libraries as global script functions.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDllScriptClasses(EngineContext& ctx);

}  // namespace tolvex
