// DirectX: full-screen display modes, and the list of joysticks. All of it is made through COM, so
// that the program still loads where there is no DirectX.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

// Registers Joystick too.
void RegisterDirectXScriptClass(EngineContext& ctx);

}  // namespace tolvex
