// Application.dragdrop: tells scripts of the text and the files that are dragged over the movie.
#pragma once

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterDragDropScriptClass(EngineContext& ctx);

}  // namespace tolvex
