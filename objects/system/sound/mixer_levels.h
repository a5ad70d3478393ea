// Between the levels of a mixer's volume control and the percent in which scripts give them.
#pragma once

#include <cstdint>

namespace tolvex {

// The control's own range, which the system gives as two unsigned numbers.
struct LevelRange {
  uint32_t minimum = 0;
  uint32_t maximum = 0;

  constexpr int64_t width() const { return int64_t{maximum} - minimum; }
};

inline constexpr int64_t kFullPercent = 100;

// Rounded toward zero. A control without a range is at 0 percent.
constexpr int64_t PercentOfLevel(uint32_t level, LevelRange range) {
  return range.width() ? (int64_t{level} - range.minimum) * kFullPercent / range.width() : 0;
}

// Rounded toward zero, and not held to the range: the system decides what a level outside it does,
// and one below 0 or above 2^32 - 1 wraps. The product cannot overflow, being below 2^32 * 2^31.
constexpr uint32_t LevelOfPercent(int32_t percent, LevelRange range) {
  return static_cast<uint32_t>(range.minimum + range.width() * percent / kFullPercent);
}

}  // namespace tolvex
