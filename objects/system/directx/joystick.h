// Joystick: one device, whose values and events follow each call of read().
#pragma once

#include "engine/runtime/host_call.h"

namespace tolvex {

void RegisterJoystickScriptClass(EngineContext& ctx);

// A Joystick for the GUID text in the call's first argument, or null.
ScriptValue OpenJoystick(HostCall& call);

}  // namespace tolvex
