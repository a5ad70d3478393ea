// What the engine says about a doubtful script before it goes on.
#pragma once

#include <string>

#include "engine/runtime/value.h"

namespace tolvex {

enum class Warning {
  kUndefinedVariable,  // these four mention a name
  kUndefinedProperty,
  kWrongPropertyType,
  kUnknownMethod,
  kStringIndexOutOfRange,
  kInvalidIndex,
  kStaticString,
  kNotACharacter,
  kUndefinedFunction,
  kInvalidConstructor,
};

std::string WarningText(const EngineContext& ctx, Warning warning, AtomIndex name = 0);

// Writes it to the trace output, and gives the value that most warned instructions then use.
[[gnu::cold]] ScriptValue Warn(EngineContext& ctx, Warning warning, AtomIndex name = 0);

}  // namespace tolvex
