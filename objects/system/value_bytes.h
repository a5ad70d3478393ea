// Script values as the raw, little-endian bytes that streams, the registry and DLLs are given.
#pragma once

#include <optional>

#include "engine/runtime/value.h"
#include "objects/system/number_bytes.h"

namespace tolvex {

// An integer's low 4 bytes, a double's 8, or a string's ANSI text without a terminator. Other
// values have none.
std::optional<Bytes> ValueBytes(const ScriptValue& value);

// The bytes of the array's elements in turn, with a NUL after each string.
Bytes PackArray(const ScriptValue& array);

}  // namespace tolvex
