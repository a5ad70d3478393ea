// Printer: pages that a script draws in its event handlers, on paper or in a preview.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterPrinterScriptClass(EngineContext& ctx);

}  // namespace tolvex
