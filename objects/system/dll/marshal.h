// Between script values and what a native function is given and gives back.
#pragma once

#include <optional>

#include "engine/runtime/value.h"
#include "objects/system/dll/argument_bytes.h"

namespace tolvex {

// An object stands for its `value`. Nothing when the value does not suit the type.
std::optional<MarshalledArgument> MarshalArgument(EngineContext& ctx, ScriptValue value,
                                                  const DllParam& type);

// Gives an argument that is an object the `value` that the function left in its bytes.
void StoreOutValue(EngineContext& ctx, const ScriptValue& argument, DllBaseType base,
                   ByteSpan bytes);

// The number that the bytes begin with, which is signed. Undefined for a type that is no number.
ScriptValue NumberValueOfType(DllBaseType base, ByteSpan bytes);

}  // namespace tolvex
