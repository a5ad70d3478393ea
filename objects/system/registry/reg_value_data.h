// What the bytes of a registry value hold, by the value's type.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/bytes.h"

namespace tolvex {

// The system's value types.
enum RegistryType : uint32_t {
  kRegNone = 0,
  kRegText = 1,
  kRegExpandableText = 2,
  kRegBinary = 3,
  kRegWord = 4,
  kRegBigEndianWord = 5,
  kRegLink = 6,
  kRegTextList = 7,
  kRegResourceList = 8,
};

// Nothing; a text in the ANSI code page; a number; or the texts of a list.
using RegistryData = std::variant<std::monostate, std::string, int64_t, std::vector<std::string>>;

// Binary data is every byte, NULs among them, and a text the bytes up to its first NUL. A word is
// unsigned, and a big-endian one is read just as it is stored, unswapped and signed. Nothing for
// empty data, for a word of fewer than four bytes, for a list whose first text is empty, and for a
// type that is none of these.
RegistryData RegistryDataOf(uint32_t type, ByteSpan data);

}  // namespace tolvex
