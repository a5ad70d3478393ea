// Shell: programs, documents, special folders and the environment.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterShellScriptClass(EngineContext& ctx);

}  // namespace tolvex
