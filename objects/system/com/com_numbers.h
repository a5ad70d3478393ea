// COM's dates and wide integers as the script engine's numbers. Plain arithmetic, with no VARIANT
// in it, so that it builds and is tested natively too.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace tolvex {

// A COM date counts days from 1899-12-30 in its whole part, and the time of that day in its
// fraction, which takes the sign of the whole: -1.25 is 1899-12-29 06:00, not 1899-12-28 18:00.
// Times are milliseconds since 1970-01-01; one from a date is rounded to the millisecond.
double ComDateToTime(double date);
double TimeToComDate(double time);

// The engine's integers have 64 bits and a sign. An unsigned number beyond them is a double.
constexpr bool FitsScriptInteger(uint64_t value) {
  return value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
}

// A script integer beyond these goes to COM as a double, since few servers know a VT_I8.
constexpr bool FitsComLong(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

// So a double that holds a whole number beyond them, exactly, comes back as the integer it carries.
// Nothing for any other double.
std::optional<int64_t> IntegerCarriedBy(double number);

}  // namespace tolvex
