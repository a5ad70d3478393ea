// From script values to the types that a COM object declares.
#pragma once

#include <optional>

#include "engine/runtime/value.h"
#include "framework/com.h"

namespace tolvex {

// Nothing when the value does not fit the type. A by-reference argument points into `cell`.
std::optional<Variant> ValueToArgument(EngineContext& ctx, const ScriptValue& value, VARTYPE type,
                                       Variant& cell);

// Stores an event's out-parameter. A value that does not fit leaves it as it was, since a real or
// short number that the handler did not set reads as undefined, and would become NaN or 0.
void WriteByRefVariant(EngineContext& ctx, const ScriptValue& value, const VARIANT& reference);

}  // namespace tolvex
