/*
 * Converts between calendar fields and time values by way of day numbers, where day 0 is
 * 1970-01-01. MakeDateFromParts adds up the start of the year, the days before the month and the
 * date, then the time of day. The readers go back in steps: the year comes from the day number,
 * the month from the year, and the date from both. Fields are summed as doubles, so large values
 * carry over and don't overflow an int.
 */
#include "engine/builtins/time/calendar.h"

#include <cmath>

namespace tolvex {
namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kMarch = 2;
constexpr int kEpochWeekDay = 4;  // a Thursday
constexpr double kMeanDaysPerYear = 365.2425;

// The remainder that is never negative.
double Modulo(double value, double divisor) {
  // fmod takes the sign of the value: -1 ms leaves -1, which becomes 86399999, the last
  // millisecond of the day before the epoch.
  const double remainder = std::fmod(value, divisor);
  return remainder < 0 ? remainder + divisor : remainder;
}

double TimeWithinDay(double time) {
  return Modulo(time, kMsPerDay);
}

// Dividing first would round the last millisecond of a distant day up to the next day.
double DayFromTime(double time) {
  return (time - TimeWithinDay(time)) / kMsPerDay;
}

int DaysInYear(double year) {
  const auto divides = [year](int n) { return std::fmod(year, n) == 0; };
  return divides(4) && (!divides(100) || divides(400)) ? 366 : 365;
}

// The day number of January 1. The three quotients count the leap days since 1970, and floor keeps
// them right for earlier years: 2000 gives 365 * 30 + 7 - 0 + 0 = 10957.
double DayFromYear(double year) {
  return 365 * (year - kEpochYear) + std::floor((year - 1969) / 4) -
         std::floor((year - 1901) / 100) + std::floor((year - 1601) / 400);
}

int DaysBeforeMonth(double year, int month) {
  static constexpr int kInCommonYear[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kInCommonYear[month] + (month >= kMarch && DaysInYear(year) == 366 ? 1 : 0);
}

double MakeDay(double year, double month, double date) {
  // Converting an infinity or NaN to int below would be undefined. Returned as it is, it makes the
  // whole result non-finite and so out of range.
  if (!std::isfinite(month)) return month;
  // Month 14 of 2001 becomes month 2 of 2002, and month -1 becomes December of the year before.
  year += std::floor(month / kMonthsPerYear);
  const int month_of_year = static_cast<int>(Modulo(month, kMonthsPerYear));
  return DayFromYear(year) + DaysBeforeMonth(year, month_of_year) + date - 1;
}

int MsOfDay(double time) {
  return static_cast<int>(TimeWithinDay(time));
}

}  // namespace

double MakeDateFromParts(double year, double month, double date, double hours, double minutes,
                         double seconds, double milliseconds) {
  const double time_of_day = ((hours * 60 + minutes) * 60 + seconds) * kMsPerSecond + milliseconds;
  return MakeDay(year, month, date) * kMsPerDay + time_of_day;
}

int YearFromTime(double time) {
  const double day = DayFromTime(time);
  // The mean length can miss by a year near New Year, which the two checks below mend. Day 365 is
  // estimated as 1970, but that year ends with day 364, so the answer is 1971.
  const int estimate = static_cast<int>(std::floor(day / kMeanDaysPerYear)) + kEpochYear;
  const double new_year = DayFromYear(estimate);
  if (day < new_year) return estimate - 1;
  return day >= new_year + DaysInYear(estimate) ? estimate + 1 : estimate;
}

int MonthFromTime(double time) {
  const int year = YearFromTime(time);
  const double day_of_year = DayFromTime(time) - DayFromYear(year);
  // Goes down from December and stops at January at the latest, since day_of_year is not negative.
  int month = kMonthsPerYear - 1;
  while (day_of_year < DaysBeforeMonth(year, month)) --month;
  return month;
}

int DateFromTime(double time) {
  // Date 0 is the day before the first of the month, so the difference counts from 1.
  return static_cast<int>(DayFromTime(time) - MakeDay(YearFromTime(time), MonthFromTime(time), 0));
}

int WeekDay(double time) {
  return static_cast<int>(Modulo(DayFromTime(time) + kEpochWeekDay, 7));
}

int HourFromTime(double time) {
  return MsOfDay(time) / kMsPerHour;
}

int MinFromTime(double time) {
  return MsOfDay(time) % kMsPerHour / kMsPerMinute;
}

int SecFromTime(double time) {
  return MsOfDay(time) % kMsPerMinute / kMsPerSecond;
}

int MsFromTime(double time) {
  return MsOfDay(time) % kMsPerSecond;
}

}  // namespace tolvex
