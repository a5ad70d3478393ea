// Application.clipboard: copies and pastes text and pictures.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterClipboardScriptClass(EngineContext& ctx);

}  // namespace tolvex
