// Numbers and texts as the raw, little-endian bytes that streams, the registry and DLLs exchange.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace tolvex {

// The nearest float, as the machine rounds it.
void AppendFloat(Bytes& out, double number);
void AppendDouble(Bytes& out, double number);

// With a 0 unit after them.
void AppendUnicodeString(Bytes& out, std::u16string_view units);

// An odd last byte is left out.
std::u16string UnitsOfBytes(ByteSpan bytes);

// The number that the bytes begin with. Those that are missing count as zeros.
template <typename Number>
Number NumberOfBytes(ByteSpan bytes) {
  std::array<uint8_t, sizeof(Number)> whole = {};
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  return std::bit_cast<Number>(whole);
}

}  // namespace tolvex
