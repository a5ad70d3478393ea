// Application: the projector as a whole, as scripts see it, and the calls of its movie hooks.
#pragma once

#include "objects/host/class_hooks.h"

namespace tolvex {

struct EngineContext;

void RegisterApplicationScriptClass(EngineContext& ctx);

// onGetMovie, onGetFlashPlayer and onMovieLoaded.
void InstallApplicationHooks(ScriptClassHooks& hooks);

}  // namespace tolvex
