// Everything that a script in the projector finds predefined.
#pragma once

#include <span>

#include "engine/runtime/context.h"
#include "objects/host/class_hooks.h"

namespace tolvex {

std::span<const Registration> ScriptClasses();

// What the projector calls in those classes.
ScriptClassHooks ScriptHooks();

}  // namespace tolvex
