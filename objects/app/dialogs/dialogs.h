// Dialogs: the system's message box and its dialogs for files, folders, colours and fonts.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterDialogsScriptClass(EngineContext& ctx);

}  // namespace tolvex
