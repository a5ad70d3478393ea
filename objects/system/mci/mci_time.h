// MCI's packed times (hours, minutes, seconds; minutes, seconds, frames; and tracks before those):
// a field to a byte, the largest unit lowest, as the system's MCI_MAKE_ macros pack them.
#pragma once

#include <cstdint>

namespace tolvex {

constexpr int32_t TimeFieldOf(int32_t time, int index) {
  return time >> 8 * index & 0xFF;
}

// A field that is larger or negative keeps to its own byte, where it would change those above it.
constexpr int32_t WithTimeField(int32_t time, int index, int32_t field) {
  const uint32_t byte = static_cast<uint32_t>(field) & 0xFF;
  return static_cast<int32_t>(static_cast<uint32_t>(time) | byte << 8 * index);
}

}  // namespace tolvex
