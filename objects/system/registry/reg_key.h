// RegKey: an open registry key. A failure leaves the system's text in the engine's message.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterRegKeyScriptClass(EngineContext& ctx);

}  // namespace tolvex
