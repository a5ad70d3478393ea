// Ini: the sections and keys of one INI file.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterIniScriptClass(EngineContext& ctx);

}  // namespace tolvex
