/*
 * Writes time values as English text in two fixed layouts. LocalDateText first takes the offset
 * from the time, so that the calendar functions, which know no zones, read local fields;
 * UtcDateText reads the time as it is.
 */
#include "engine/builtins/time/date_text.h"

#include <cmath>

#include "base/format.h"
#include "engine/builtins/time/calendar.h"

namespace tolvex {
namespace {

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// There is no year 0 in the text: 0 is shown as 1 and -1 as 2, and EraSuffix adds the era.
int YearOfEra(double time) {
  const int year = YearFromTime(time);
  return year > 0 ? year : 1 - year;
}

const char* EraSuffix(double time) {
  return YearFromTime(time) > 0 ? "" : " B.C.";
}

}  // namespace

std::string LocalDateText(double time, double local_offset) {
  const double local = time - local_offset;
  const int minutes_east = -static_cast<int>(std::floor(local_offset / kMsPerMinute));
  // Hours and minutes run together as decimal digits. Division truncates toward zero, so both
  // parts keep the sign: 330 gives 530, and -210 gives -300 - 30 = -330.
  const int zone = minutes_east / 60 * 100 + minutes_east % 60;
  return Format("%s %s %02d %02d:%02d:%02d GMT%+04d %04d%s", kDayNames[WeekDay(local)],
                kMonthNames[MonthFromTime(local)], DateFromTime(local), HourFromTime(local),
                MinFromTime(local), SecFromTime(local), zone, YearOfEra(local), EraSuffix(local));
}

std::string UtcDateText(double time) {
  return Format("%s, %02d %s %04d %02d:%02d:%02d GMT%s", kDayNames[WeekDay(time)],
                DateFromTime(time), kMonthNames[MonthFromTime(time)], YearOfEra(time),
                HourFromTime(time), MinFromTime(time), SecFromTime(time), EraSuffix(time));
}

}  // namespace tolvex
