// The script objects over the live options and the tray icon, which Application hands out. A change
// reaches the window at once and outlasts the engine, but is not saved.
#pragma once

#include "engine/runtime/context.h"
#include "objects/host/class_hooks.h"

namespace tolvex {

void RegisterAppearanceScriptClass(EngineContext& ctx);
void RegisterSizeAndPosScriptClass(EngineContext& ctx);
void RegisterInteractionScriptClass(EngineContext& ctx);
void RegisterBehaviourScriptClass(EngineContext& ctx);
void RegisterTrayScriptClass(EngineContext& ctx);

// The mouse on the tray icon, when its default handler is off.
void InstallTrayHooks(ScriptClassHooks& hooks);

}  // namespace tolvex
