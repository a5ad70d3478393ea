// Folder, also named File: one path that exists. Naming a path that does not makes a folder of it.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterFolderScriptClass(EngineContext& ctx);

}  // namespace tolvex
