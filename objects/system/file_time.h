// Between the system's FILETIME and a script's time value, the milliseconds since 1970 in UTC.
#pragma once

#include <windows.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tolvex {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kMillisecondsFrom1601To1970 = 11'644'473'600'000;

inline int64_t TimeValueOf(FILETIME time) {
  const uint64_t ticks = std::bit_cast<uint64_t>(time);
  return static_cast<int64_t>(ticks - kMillisecondsFrom1601To1970 * kTicksPerMillisecond) /
         kTicksPerMillisecond;
}

// Nothing for a time that a FILETIME cannot hold.
inline std::optional<FILETIME> FileTimeOf(double time_value) {
  const double since_1601 = std::trunc(time_value) + kMillisecondsFrom1601To1970;
  if (!(since_1601 >= 0 && since_1601 < INT64_MAX / kTicksPerMillisecond)) return std::nullopt;
  return std::bit_cast<FILETIME>(static_cast<int64_t>(since_1601) * kTicksPerMillisecond);
}

}  // namespace tolvex
