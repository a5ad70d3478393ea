// Between the system's file times and a script's time values. A file time counts 100-nanosecond
// ticks since 1601 in UTC, and a time value the milliseconds since 1970 in UTC.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace tolvex {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kMillisecondsFrom1601To1970 = 11'644'473'600'000;

// The millisecond that holds the tick, so that a file time before 1970 falls in its own second
// and day: a tick short of 1970 is the last millisecond of 1969.
constexpr int64_t TimeValueOfFileTime(uint64_t ticks) {
  const auto milliseconds_since_1601 = static_cast<int64_t>(ticks / kTicksPerMillisecond);
  return milliseconds_since_1601 - kMillisecondsFrom1601To1970;
}

// A fraction of a millisecond is dropped toward zero, as a Date drops it. Nothing for a time that a
// file time cannot hold.
inline std::optional<uint64_t> FileTimeOfTimeValue(double time_value) {
  constexpr int64_t kLastMillisecond = INT64_MAX / kTicksPerMillisecond;  // of the signed ticks
  const double since_1601 = std::trunc(time_value) + kMillisecondsFrom1601To1970;
  if (!(since_1601 >= 0 && since_1601 <= kLastMillisecond)) return std::nullopt;
  return static_cast<uint64_t>(since_1601) * kTicksPerMillisecond;
}

}  // namespace tolvex
