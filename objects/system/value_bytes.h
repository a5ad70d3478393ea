// Script values as the raw, little-endian bytes that streams, the registry and DLLs are given.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "engine/runtime/value.h"

namespace tolvex {

void AppendFloat(Bytes& out, double number);
void AppendDouble(Bytes& out, double number);

// With a 0 unit after them.
void AppendUnicodeString(Bytes& out, std::u16string_view units);

// An odd last byte is left out.
std::u16string UnitsOfBytes(ByteSpan bytes);

// An integer's low 4 bytes, a double's 8, or a string's ANSI text without a terminator. Other
// values have none.
std::optional<Bytes> ValueBytes(const ScriptValue& value);

// The bytes of the array's elements in turn, with a NUL after each string.
Bytes PackArray(const ScriptValue& array);

// The number that the bytes begin with. Those that are missing count as zeros.
template <typename Number>
Number NumberOfBytes(ByteSpan bytes) {
  std::array<uint8_t, sizeof(Number)> whole = {};
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  return std::bit_cast<Number>(whole);
}

}  // namespace tolvex
