// FileStream, also named Stream: the bytes of a file, read and written as a StringStream's are.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterFileStreamScriptClass(EngineContext& ctx);

}  // namespace tolvex
