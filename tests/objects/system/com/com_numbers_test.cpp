#include "objects/system/com/com_numbers.h"

#include <doctest/doctest.h>

#include <limits>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include <oleauto.h>
#endif

namespace tolvex {
namespace {

constexpr double kDay = 86'400'000;
constexpr double kHour = 3'600'000;

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar, by counting eras of 400 years.
double DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097.0 + day_of_era - 719468;
}

// The time of a date and a time of day, in milliseconds since 1970.
double TimeOf(int year, int month, int day, double hours) {
  return DaysFromCivil(year, month, day) * kDay + hours * kHour;
}

// A date, and the instant that it stands for. Before 1899-12-30 the fraction counts forward from
// the start of the day that the whole part names.
constexpr struct {
  double date;
  int year, month, day;
  double hours;
} kDates[] = {
    {0.0, 1899, 12, 30, 0},     {0.25, 1899, 12, 30, 6},           {25569.0, 1970, 1, 1, 0},
    {25569.5, 1970, 1, 1, 12},  {-1.0, 1899, 12, 29, 0},           {-1.75, 1899, 12, 29, 18},
    {-36522.25, 1800, 1, 1, 6}, {-36522.0, 1800, 1, 1, 0},         {2958465.5, 9999, 12, 31, 12},
    {-657434.25, 100, 1, 1, 6}, {1.0 + 1.0 / 24, 1899, 12, 31, 1},
};

}  // namespace

TEST_CASE(
    "a COM date's fraction is the time of the day its whole part names, on either side of 0") {
  for (const auto& [date, year, month, day, hours] : kDates) {
    const auto& com_date = date;  // Clang 14 captures no structured binding
    CAPTURE(com_date);
    CHECK(ComDateToTime(date) == TimeOf(year, month, day, hours));
    CHECK(TimeToComDate(TimeOf(year, month, day, hours)) == doctest::Approx(date).epsilon(1e-15));
  }
  // Just before the epoch's midnight the day is the one before, however little is missing.
  CHECK(TimeToComDate(TimeOf(1899, 12, 30, 0) - 1) == doctest::Approx(-1 - (kDay - 1) / kDay));
  // -0.5 and 0.5 name the same instant, and a time goes out as the positive one.
  CHECK(ComDateToTime(-0.5) == ComDateToTime(0.5));
  CHECK(TimeToComDate(ComDateToTime(-0.5)) == 0.5);
}

TEST_CASE("a time from a COM date is a whole millisecond") {
  const double one_second = 1.0 / 86'400;  // not exact in binary
  CHECK(ComDateToTime(one_second) == TimeOf(1899, 12, 30, 0) + 1'000);
  CHECK(ComDateToTime(-2 - one_second) == TimeOf(1899, 12, 28, 0) + 1'000);
  CHECK(ComDateToTime(TimeToComDate(1'234'567'890'123)) == 1'234'567'890'123);
}

TEST_CASE("integers are script integers and COM longs within their ranges") {
  CHECK(FitsScriptInteger(0x7FFF'FFFF'FFFF'FFFF));
  CHECK_FALSE(FitsScriptInteger(0x8000'0000'0000'0000));
  CHECK(FitsComLong(-2'147'483'648));
  CHECK(FitsComLong(2'147'483'647));
  CHECK_FALSE(FitsComLong(2'147'483'648));
  CHECK_FALSE(FitsComLong(-2'147'483'649));
}

TEST_CASE("a double brings back the integer beyond 32 bits that it carries exactly") {
  const std::pair<double, std::optional<int64_t>> cases[] = {
      {5e9, 5'000'000'000},
      {-2'147'483'649.0, -2'147'483'649},
      {9'007'199'254'740'992.0, 9'007'199'254'740'992},
      {-9'007'199'254'740'992.0, -9'007'199'254'740'992},
      {18'014'398'509'481'984.0, std::nullopt},  // beyond 2 to the 53rd it may have been rounded
      {2'147'483'647.0, std::nullopt},           // a double that a long would have carried
      {3.0, std::nullopt},
      {5e9 + 0.5, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& [number, integer] : cases) {
    const auto& carried = number;  // Clang 14 captures no structured binding
    CAPTURE(carried);
    CHECK(IntegerCarriedBy(number) == integer);
  }
}

#ifdef _WIN32
TEST_CASE("dates convert as the system's own functions convert them") {
  for (const auto& [date, year, month, day, hours] : kDates) {
    const auto& com_date = date;  // Clang 14 captures no structured binding
    CAPTURE(com_date);
    SYSTEMTIME parts{};
    REQUIRE(VariantTimeToSystemTime(date, &parts));
    CHECK(TimeOf(parts.wYear, parts.wMonth, parts.wDay,
                 parts.wHour + parts.wMinute / 60.0 + parts.wSecond / 3'600.0) ==
          ComDateToTime(date));
    double back = 0;
    REQUIRE(SystemTimeToVariantTime(&parts, &back));
    CHECK(TimeToComDate(ComDateToTime(date)) == doctest::Approx(back).epsilon(1e-15));
  }
}
#endif

}  // namespace tolvex
