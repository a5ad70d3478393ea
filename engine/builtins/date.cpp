/*
 * Keeps each script date as one count of milliseconds in UTC and works out calendar fields only
 * while a method runs. Getters shift that count by the zone's offset and pick a field. The field
 * setters split it into fields, replace some from the arguments, join them again, shift back to
 * UTC and pass the result to Store. The local offset sits in class state that RegisterDate
 * creates, so registration comes before any use of it.
 */
#include "engine/builtins/date.h"

#include <array>
#include <cmath>
#include <tuple>

#include "engine/builtins/builtins.h"
#include "engine/builtins/time/clock.h"
#include "engine/builtins/time/date_text.h"
#include "engine/runtime/host_members.h"

namespace tolvex {
namespace {

// The time is cut to whole milliseconds toward zero: 1.9 becomes 1 and -1.9 becomes -1. Store cuts
// in the same way.
struct Date : HostInstance {
  explicit Date(double initial) : time(std::trunc(initial)) {}
  double time;
};

// Fixed when the engine starts, and used for every date, summer or winter.
struct TimeZone : ClassState {
  // UTC minus local time in milliseconds, so subtracting it from a stored time gives local time
  // and adding it goes back.
  const double local_offset = QueryLocalOffset();
};

enum Zone { kLocal, kUtc };

// In the order of the arguments of Date.UTC.
enum Field { kYear, kMonth, kDate, kHours, kMinutes, kSeconds, kMilliseconds, kFieldCount };
using Fields = std::array<double, kFieldCount>;

constexpr int kCenturyOfShortYears = 1900;

double OffsetOf(HostCall& call, Zone zone) {
  return zone == kLocal ? call.state<TimeZone>().local_offset : 0;
}

// The result is a shifted count whose calendar fields read as the zone's own. Five hours west of
// Greenwich the offset is +5 hours, so 03:00 UTC becomes 22:00 of the day before.
double TimeIn(HostCall& call, Zone zone) {
  return call.self<Date>().time - OffsetOf(call, zone);
}

// New dates, Date.parse and Date.UTC fall back to 0 here, whereas a setter given a time out of
// range leaves the date as it was.
double InRangeOrEpoch(double time) {
  return IsTimeInRange(time) ? time : 0;
}

// Callers pass 0 or a time that met IsTimeInRange, and the cast then drops any fraction toward
// zero.
ScriptValue TimeResult(double time) {
  return Integer(static_cast<int64_t>(time));
}

// The values must stand in the order of Field, because they are copied by position and
// MakeDateFromParts later receives them in that order.
Fields FieldsOf(double time) {
  const std::array values = {YearFromTime(time), MonthFromTime(time), DateFromTime(time),
                             HourFromTime(time), MinFromTime(time),   SecFromTime(time),
                             MsFromTime(time)};
  Fields fields;
  std::ranges::copy(values, fields.begin());
  return fields;
}

// The arguments that are numbers replace the fields from `first` to `last`.
void TakeArguments(HostCall& call, Fields& fields, Field first, Field last) {
  for (int field = first; field <= last; ++field) {
    // Argument 0 belongs to `first`: setHours(10, 30) puts 10 in the hours and 30 in the minutes,
    // and the seconds stay. Fractions round down, so -0.5 becomes -1.
    if (const auto number = call.number(field - first)) fields[field] = std::floor(*number);
  }
}

// The limit holds for the time in UTC, so the zone's offset comes first.
double TimeFromFieldArguments(HostCall& call, Zone zone) {
  // Fields without an argument keep these values, the unlisted ones being zero, so Date.UTC(2020,
  // 5) means 1 June 2020 at midnight.
  Fields fields = {kEpochYear, 0, 1};
  TakeArguments(call, fields, kYear, kMilliseconds);
  return InRangeOrEpoch(std::apply(MakeDateFromParts, fields) + OffsetOf(call, zone));
}

double TimeFromOneArgument(HostCall& call) {
  std::optional<double> time = call.number(0);
  // Text replaces whatever number was read. If neither yields a time, the current one is used,
  // which is also how a Date without arguments gets its value.
  if (const auto text = call.ansi(0)) time = ParseDateText(text->c_str(), OffsetOf(call, kLocal));
  return InRangeOrEpoch(time ? *time : CurrentTime());
}

ScriptValue Construct(HostCall& call) {
  // new Date(2020) is 2020 ms after the epoch, but new Date(2020, 0) is the start of that year in
  // local time.
  if (call.count() < 2) return call.newInstance<Date>(TimeFromOneArgument(call));
  return call.newInstance<Date>(TimeFromFieldArguments(call, kLocal));
}

ScriptValue CurrentTimeText(HostCall& call) {
  return call.string(LocalDateText(CurrentTime(), OffsetOf(call, kLocal)));
}

ScriptValue Parse(HostCall& call) {
  return TimeResult(call.has(0) ? TimeFromOneArgument(call) : 0);
}

ScriptValue Utc(HostCall& call) {
  return TimeResult(TimeFromFieldArguments(call, kUtc));
}

ScriptValue ToString(HostCall& call) {
  return call.string(LocalDateText(call.self<Date>().time, OffsetOf(call, kLocal)));
}

ScriptValue ToGmtString(HostCall& call) {
  return call.string(UtcDateText(call.self<Date>().time));
}

ScriptValue GetTime(HostCall& call) {
  return TimeResult(call.self<Date>().time);
}

// The zone comes from the key in the member table, so one instance serves both the local and the
// UTC getter.
template <int (*field_of)(double)>
ScriptValue Get(HostCall& call) {
  return Integer(field_of(TimeIn(call, call.key<Zone>())));
}

ScriptValue GetYear(HostCall& call) {
  const int year = YearFromTime(TimeIn(call, kLocal));
  // 1999 gives 99, while 2005 would give 105 and 1899 would give -1, so those two are returned in
  // full.
  const int short_year = year - kCenturyOfShortYears;
  return Integer(short_year >= 0 && short_year < 100 ? short_year : year);
}

ScriptValue GetTimezoneOffset(HostCall& call) {
  return Integer(static_cast<int>(OffsetOf(call, kLocal) / kMsPerMinute));
}

// Every setter ends here, and changes nothing unless its first argument is a number.
ScriptValue Store(HostCall& call, double time) {
  // For setHours("x", 5) the caller has already put 5 in its minutes field, but that copy is
  // dropped here and the date keeps its time.
  if (call.number(0) && IsTimeInRange(time)) call.self<Date>().time = std::trunc(time);
  return GetTime(call);
}

ScriptValue StoreFields(HostCall& call, const Fields& fields, Zone zone) {
  return Store(call, std::apply(MakeDateFromParts, fields) + OffsetOf(call, zone));
}

ScriptValue SetTime(HostCall& call) {
  // The 0 is never stored, since Store refuses when the first argument is no number.
  return Store(call, call.number(0).value_or(0));
}

// Further arguments set the smaller fields, within the date or within the time of day.
template <Field first>
ScriptValue Set(HostCall& call) {
  Fields fields = FieldsOf(TimeIn(call, call.key<Zone>()));
  // setMonth can also set the date but not the hours, and setHours reaches down to the
  // milliseconds.
  TakeArguments(call, fields, first, first <= kDate ? kDate : kMilliseconds);
  return StoreFields(call, fields, call.key<Zone>());
}

ScriptValue SetYear(HostCall& call) {
  Fields fields = FieldsOf(TimeIn(call, kLocal));
  TakeArguments(call, fields, kYear, kYear);
  // 99 becomes 1999, while 100 stays the year 100.
  if (fields[kYear] >= 0 && fields[kYear] < 100) fields[kYear] += kCenturyOfShortYears;
  return StoreFields(call, fields, kLocal);
}

constexpr Member kMembers[] = {
    StaticMethod("parse", Parse),
    StaticMethod("UTC", Utc),
    Method("toString", ToString),
    Method("valueOf", GetTime),
    Method("getTime", GetTime),
    Method("getDate", Get<DateFromTime>, kLocal),
    Method("getDay", Get<WeekDay>, kLocal),
    Method("getFullYear", Get<YearFromTime>, kLocal),
    Method("getHours", Get<HourFromTime>, kLocal),
    Method("getMinutes", Get<MinFromTime>, kLocal),
    Method("getMonth", Get<MonthFromTime>, kLocal),
    Method("getSeconds", Get<SecFromTime>, kLocal),
    Method("getMilliseconds", Get<MsFromTime>, kUtc),
    Method("getUTCMilliseconds", Get<MsFromTime>, kUtc),
    Method("getUTCDate", Get<DateFromTime>, kUtc),
    Method("getUTCDay", Get<WeekDay>, kUtc),
    Method("getUTCFullYear", Get<YearFromTime>, kUtc),
    Method("getUTCHours", Get<HourFromTime>, kUtc),
    Method("getUTCMinutes", Get<MinFromTime>, kUtc),
    Method("getUTCMonth", Get<MonthFromTime>, kUtc),
    Method("getUTCSeconds", Get<SecFromTime>, kUtc),
    Method("getYear", GetYear),
    Method("getTimezoneOffset", GetTimezoneOffset),
    Method("setTime", SetTime),
    Method("setMilliseconds", Set<kMilliseconds>, kLocal),
    Method("setSeconds", Set<kSeconds>, kLocal),
    Method("setMinutes", Set<kMinutes>, kLocal),
    Method("setHours", Set<kHours>, kLocal),
    Method("setDate", Set<kDate>, kLocal),
    Method("setMonth", Set<kMonth>, kLocal),
    Method("setFullYear", Set<kYear>, kLocal),
    Method("setUTCMilliseconds", Set<kMilliseconds>, kUtc),
    Method("setUTCSeconds", Set<kSeconds>, kUtc),
    Method("setUTCMinutes", Set<kMinutes>, kUtc),
    Method("setUTCHours", Set<kHours>, kUtc),
    Method("setUTCDate", Set<kDate>, kUtc),
    Method("setUTCMonth", Set<kMonth>, kUtc),
    Method("setUTCFullYear", Set<kYear>, kUtc),
    Method("setYear", SetYear),
    Method("toGMTString", ToGmtString),
    Method("toLocaleString", ToString),
};

constexpr ClassDefinition kClass = {
    .name = "Date",
    .members = kMembers,
    .construct = Construct,
    .call = CurrentTimeText,
    .accepts_properties = true,
};

}  // namespace

void RegisterDate(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<TimeZone>());
}

std::optional<double> TimeOfDate(const ScriptValue& value) {
  const Date* const date = InstanceOf<Date>(value);
  return date ? std::optional(date->time) : std::nullopt;
}

// Needs RegisterDate to have run on this context, as it reads the state stored there under kClass.
double LocalTimeOffset(EngineContext& ctx) {
  return StateOf<TimeZone>(ctx, kClass).local_offset;
}

}  // namespace tolvex
