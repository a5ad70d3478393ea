// MCI: a media device that is driven by storing verbs in the property `command`.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterMciScriptClass(EngineContext& ctx);

}  // namespace tolvex
