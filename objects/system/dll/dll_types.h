// The types of a native function's parameters and result, as a script declares them.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvex {

// Signed and unsigned types share a kind: they are passed alike, and both come back signed.
enum class DllBaseType {
  kVoid,
  kChar,
  kShort,
  kLong,
  kLongLong,
  kFloat,
  kDouble,
  kRawPointer,
  kBuffer
};

struct DllParam {
  DllBaseType base = DllBaseType::kVoid;
  // The function gets the address of a temporary copy, which it may change.
  bool by_pointer = false;
  uint32_t buffer_size = 0;  // of kBuffer only

  // Of one value of the base type.
  uint32_t elementSize() const;

  // What an argument takes on the machine's stack: a whole number of 32-bit words.
  uint64_t stackSize() const;
};

// In any letter case. An unknown name is void.
DllParam DllParamFromTypeName(std::string_view name);

}  // namespace tolvex
