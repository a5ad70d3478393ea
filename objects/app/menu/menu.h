// Menu: the menu bars and popup menus that scripts build or load, and their two events.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterMenuScriptClass(EngineContext& ctx);

}  // namespace tolvex
