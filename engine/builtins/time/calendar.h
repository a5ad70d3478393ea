// Time values and the proleptic Gregorian calendar.
//
// A time value is a count of milliseconds since 1970-01-01 00:00:00, held in a double. Nothing here
// knows of time zones: a local time is a time value from which the local offset has been taken.
#pragma once

namespace tolvex {

constexpr int kMsPerSecond = 1000;
constexpr int kMsPerMinute = 60 * kMsPerSecond;
constexpr int kMsPerHour = 60 * kMsPerMinute;
constexpr int kMsPerDay = 24 * kMsPerHour;
constexpr int kEpochYear = 1970;

// A Date reaches a hundred million days to either side of the epoch. No NaN is in range.
constexpr bool IsTimeInRange(double time) {
  constexpr double kLimit = 1e8 * kMsPerDay;
  return time >= -kLimit && time <= kLimit;
}

// Months count from 0 and dates from 1. A field beyond its range carries into the larger ones, and
// the result may be out of range.
double MakeDateFromParts(double year, double month, double date, double hours, double minutes,
                         double seconds, double milliseconds);

// The fields of a time value, which must be in range give or take a time zone.
int YearFromTime(double time);   // 0 is 1 B.C.
int MonthFromTime(double time);  // 0 is January
int DateFromTime(double time);   // from 1
int WeekDay(double time);        // 0 is Sunday
int HourFromTime(double time);
int MinFromTime(double time);
int SecFromTime(double time);
int MsFromTime(double time);

}  // namespace tolvex
