// Sound, with Sound.playback and Sound.recording: the switches and volumes of the first mixer.
// The mixer is open, and its events are sent, for as long as any constructed Sound lives.
#pragma once

#include "engine/runtime/context.h"
#include "objects/host/class_hooks.h"

namespace tolvex {

void RegisterSoundScriptClass(EngineContext& ctx);

// The mixer's notifications of a changed control.
void InstallSoundHooks(ScriptClassHooks& hooks);

}  // namespace tolvex
