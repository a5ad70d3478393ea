/*
 * Checks the time arithmetic behind script dates: calendar fields against std::chrono, the printed
 * forms, the parser and the system's zone offset. Times are milliseconds since 1970 in doubles.
 * Offsets are what is added to local time to get UTC, so they are positive in the west.
 */
#include <doctest/doctest.h>

#include <chrono>
#include <cstdlib>

#include "engine/builtins/time/calendar.h"
#include "engine/builtins/time/clock.h"
#include "engine/builtins/time/date_text.h"

namespace tolvex {
namespace {

constexpr double kTuesdayMorning = 1015323630000;  // 2002-03-05 10:20:30 UTC

double Hours(double hours) {
  return hours * kMsPerHour;
}

}  // namespace

TEST_CASE("the calendar agrees with the standard library's at both ends of a day") {
  using namespace std::chrono;
  const auto check = [](int day_number) {
    const sys_days day{days(day_number)};
    const year_month_day date(day);
    // Months count from 0 in the tested functions but from 1 in std::chrono.
    const int y = int(date.year()), m = unsigned(date.month()) - 1, d = unsigned(date.day());
    const double midnight = double(day_number) * kMsPerDay;
    CAPTURE(day_number);
    REQUIRE(MakeDateFromParts(y, m, d, 0, 0, 0, 0) == midnight);
    for (const double time : {midnight, midnight + kMsPerDay - 1}) {
      // The inner parentheses make one bool of the condition, since doctest cannot take an &&
      // expression apart.
      REQUIRE((YearFromTime(time) == y && MonthFromTime(time) == m && DateFromTime(time) == d));
      REQUIRE(WeekDay(time) == weekday(day).c_encoding());
    }
  };
  // This spans about 30,000 years to each side of 1970, within the years std::chrono can hold. The
  // step leaves 5 when divided by 7, so the samples pass through all weekdays.
  for (int day = -11'000'000; day < 11'000'000; day += 9973) check(day);
  // These are the day numbers of 1 January. Each run starts two days before and goes past the next
  // New Year, even after 366 days.
  for (const int year_start : {-25567, 10957}) {  // 1900 is a common year, 2000 a leap year
    for (int day = year_start - 2; day < year_start + 368; ++day) check(day);
  }
}

TEST_CASE("dates print with their zone and era") {
  CHECK(LocalDateText(kTuesdayMorning, 0) == "Tue Mar 05 10:20:30 GMT+000 2002");
  // Minus five and a half hours means local time is ahead, so 10:20 prints as 15:50 and the sign
  // in the text is the reverse of the offset's.
  CHECK(LocalDateText(kTuesdayMorning, Hours(-5.5)) == "Tue Mar 05 15:50:30 GMT+530 2002");
  CHECK(LocalDateText(kTuesdayMorning, Hours(11)) == "Mon Mar 04 23:20:30 GMT-1100 2002");
  CHECK(LocalDateText(kTuesdayMorning, Hours(3.5)) == "Tue Mar 05 06:50:30 GMT-330 2002");

  // Year 0 is 1 B.C., so a year before 1 prints as one minus itself. An hour earlier it is year
  // -1, or 2 B.C.
  const double year_zero = MakeDateFromParts(0, 0, 1, 0, 0, 0, 0);
  CHECK(UtcDateText(year_zero) == "Sat, 01 Jan 0001 00:00:00 GMT B.C.");
  CHECK(LocalDateText(year_zero, Hours(1)) == "Fri Dec 31 23:00:00 GMT-100 0002 B.C.");
  // The two limits lie 100,000,000 days from 1970, the range ECMAScript gives to dates.
  CHECK(UtcDateText(8.64e15) == "Sat, 13 Sep 275760 00:00:00 GMT");
  CHECK(UtcDateText(-8.64e15) == "Tue, 20 Apr 271822 00:00:00 GMT B.C.");
}

TEST_CASE("date texts are read in many forms") {
  const std::pair<const char*, const char*> kCases[] = {
      {"Tue, 05 Mar 2002 10:20:30 GMT", "Tue, 05 Mar 2002 10:20:30 GMT"},
      {"Tue Mar 05 15:50:30 GMT+530 2002", "Tue, 05 Mar 2002 10:20:30 GMT"},
      {"3/5/2002 12:20:30", "Tue, 05 Mar 2002 10:20:30 GMT"},  // local
      {"5-MAR (a (nested) remark) 2002 5:20 est (open", "Tue, 05 Mar 2002 10:20:00 GMT"},
      {"3/5/02 UT", "Wed, 05 Mar 1902 00:00:00 GMT"},
      {"Ju 4 99 GMT+5:30", "Sat, 03 Jul 1999 18:30:00 GMT"},
      {"July 4, 1999 -0330", "Sun, 04 Jul 1999 03:30:00 GMT"},
      {"Jan 1 2000 12:30 am utc", "Sat, 01 Jan 2000 00:30:00 GMT"},
      {"Jan 1 2000 12:30 pm utc", "Sat, 01 Jan 2000 12:30:00 GMT"},
      {"Jan 1 2000 1:15 PM PDT", "Sat, 01 Jan 2000 20:15:00 GMT"},
  };
  for (const auto& [text, expected] : kCases) {
    // Local time is two hours ahead of GMT here, so only a text that names no zone is shifted:
    // 12:20:30 becomes 10:20:30.
    const std::optional<double> time = ParseDateText(text, Hours(-2));
    CHECK((time ? UtcDateText(*time) : text) == expected);
  }
}

TEST_CASE("date texts that are incomplete or contradict themselves are refused") {
  for (const std::string text :
       {"", "Mar 2002", "Mar 5 02", "Mar 5 2002 2003", "Mar Apr 5 2002", "2002-03-05",
        "Jan 1 2000 pm", "Jan 1 2000 13:00 pm", "Jan 1 2000 1:2:3:4", "Jan 1 2000 EST+1",
        "Jan 1st 2000", "J 1 2000", "Januar. 1 2000", "Janus 1 2000"}) {
    CHECK_MESSAGE(!ParseDateText(text, 0), text);
  }
  // The year is 2^64 + 2000. It must parse to a time out of range, and not wrap round to the year
  // 2000.
  CHECK(!IsTimeInRange(ParseDateText("Jan 1 18446744073709553616", 0).value()));
}

#ifndef _WIN32
TEST_CASE("the local offset is positive in the west, with the daylight saving in force") {
  // In a POSIX TZ string the number is positive in the west as well. The rule after EST5EDT keeps
  // daylight saving on all year, so the result is 4 on whatever day the test runs.
  const std::pair<const char*, double> kZones[] = {
      {"IST-5:30", -5.5}, {"EST5", 5}, {"EST5EDT,0/0,J365/25", 4}, {"UTC0", 0}};
  for (const auto& [zone, hours] : kZones) {
    setenv("TZ", zone, 1);
    CHECK(QueryLocalOffset() == Hours(hours));
  }
}
#endif

}  // namespace tolvex
