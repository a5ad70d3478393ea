// The properties of any value: first those of its class, then those that scripts have added.
#pragma once

#include <optional>

#include "engine/runtime/value.h"

namespace tolvex {

// Nothing when the value has no such property.
std::optional<ScriptValue> GetValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name);

// Stores only where the name exists already, as an assignment inside `with` does.
bool SetValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name, ScriptValue stored);

// value.name = stored, which adds the name where that is possible and warns where it is not.
void StoreValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name, ScriptValue stored);

// The table of an object, an instance, a string, an array or a function. Null while it has none.
PropertyTable* OwnPropertyTable(const ScriptValue& value);

// The table of a string, an array or a function, made on first use. Null for any other value.
PropertyTable* EnsureValuePropertyTable(EngineContext& ctx, const ScriptValue& value);

}  // namespace tolvex
