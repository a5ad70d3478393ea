// Shortcut and URLShortcut: link files, read and written by the shell's own objects.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterShortcutScriptClass(EngineContext& ctx);
void RegisterUrlShortcutScriptClass(EngineContext& ctx);

}  // namespace tolvex
