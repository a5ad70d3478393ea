// Everything that a script in the projector finds predefined.
#pragma once

#include <span>

#include "engine/runtime/context.h"

namespace tolvex {

std::span<const Registration> ScriptClasses();

}  // namespace tolvex
