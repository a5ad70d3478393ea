// container[key] and for-in, for every kind of container. The operands are on the value stack.
#pragma once

#include <optional>

#include "engine/runtime/value.h"

namespace tolvex {

ScriptValue GetElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key);

void SetElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key,
                const ScriptValue& value);

void DeleteElement(EngineContext& ctx, const ScriptValue& container, const ScriptValue& key);

// A string's code units, an array's elements or an object's names. Nothing past the last.
std::optional<ScriptValue> EnumerateAt(EngineContext& ctx, const ScriptValue& container,
                                       int64_t position);

}  // namespace tolvex
