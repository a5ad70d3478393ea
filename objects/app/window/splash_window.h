// SplashWnd: a pop-up with a Flash control of its own, which goes away after a time. There is one
// at most. It outlives the engine that made it, but its handlers do not.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterSplashWndScriptClass(EngineContext& ctx);

}  // namespace tolvex
