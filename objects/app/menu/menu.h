// Menu: the menu bars and popup menus that scripts build or load, and their two events.
#pragma once

#include "engine/runtime/context.h"
#include "objects/host/class_hooks.h"

namespace tolvex {

void RegisterMenuScriptClass(EngineContext& ctx);

// onCommand and onUpdateItem, the hot keys of the items, and their icons.
void InstallMenuHooks(ScriptClassHooks& hooks);

}  // namespace tolvex
