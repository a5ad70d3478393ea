// Between script values and VARIANTs, where no type is declared.
#pragma once

#include "engine/runtime/value.h"
#include "framework/com.h"

namespace tolvex {

// VT_EMPTY for a value that COM has no form for. Raises an error for an array that holds itself.
Variant ValueToVariant(EngineContext& ctx, const ScriptValue& value);

// Undefined for a type that scripts have no form for. A date becomes its milliseconds, and an array
// of raw numbers or of several dimensions a StringStream of its bytes.
ScriptValue VariantToValue(EngineContext& ctx, const VARIANT& variant);

// From milliseconds since 1970.
Variant DateVariant(EngineContext& ctx, double time);

}  // namespace tolvex
