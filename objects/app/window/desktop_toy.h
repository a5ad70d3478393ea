// DesktopToy: sends the main window flying or after the cursor, and names the sprite that a
// transparent window follows. All of that ends with the engine, without a last onStop.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDesktopToyScriptClass(EngineContext& ctx);

}  // namespace tolvex
