// Application.StatusBar: the panes, colours and progress bar of the main window's status bar.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterStatusBarScriptClass(EngineContext& ctx);

}  // namespace tolvex
