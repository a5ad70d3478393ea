#include "objects/system/com/com_numbers.h"

#include <cmath>

namespace tolvex {
namespace {

constexpr double kMsPerDay = 86'400'000;
// The last 2 days of 1899, and 70 years with 17 leap days.
constexpr double kDaysFromComEpochTo1970 = 25'569;
// 2 to the 53rd: beyond it a double may have rounded what it holds.
constexpr double kLargestExactWhole = 9'007'199'254'740'992;

}  // namespace

double ComDateToTime(double date) {
  const double day = std::trunc(date);
  const double time_of_day = std::fabs(date - day) * kMsPerDay;
  return (day - kDaysFromComEpochTo1970) * kMsPerDay + std::round(time_of_day);
}

double TimeToComDate(double time) {
  // In whole milliseconds the sums are exact, so the time of day loses nothing to the day's count.
  const double since_epoch = time + kDaysFromComEpochTo1970 * kMsPerDay;
  const double day = std::floor(since_epoch / kMsPerDay);
  const double time_of_day = (since_epoch - day * kMsPerDay) / kMsPerDay;
  return day < 0 ? day - time_of_day : day + time_of_day;
}

std::optional<int64_t> IntegerCarriedBy(double number) {
  const bool exact = std::fabs(number) <= kLargestExactWhole && std::trunc(number) == number;
  if (!exact) return std::nullopt;  // NaN too
  const auto integer = static_cast<int64_t>(number);
  return FitsComLong(integer) ? std::nullopt : std::optional(integer);
}

}  // namespace tolvex
