// Drive: the kind, volume and space of one drive letter.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDriveScriptClass(EngineContext& ctx);

}  // namespace tolvex
