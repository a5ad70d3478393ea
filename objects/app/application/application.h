// Application: the projector as a whole, as scripts see it. This also defines the calls of its
// hooks that projector/script_hooks.h declares.
#pragma once

namespace tolvex {

struct EngineContext;

void RegisterApplicationScriptClass(EngineContext& ctx);

}  // namespace tolvex
