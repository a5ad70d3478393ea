// Enumerator: walks a COM collection.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterEnumeratorScriptClass(EngineContext& ctx);

}  // namespace tolvex
