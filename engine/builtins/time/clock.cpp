/*
 * Asks the system for the present moment and the local offset, with one pair of functions for
 * Windows and one for other platforms. Both pairs answer in milliseconds, and an offset that the
 * system fails to give counts as 0.
 */
#include "engine/builtins/time/clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <ctime>
#endif

#include "engine/builtins/time/calendar.h"

namespace tolvex {

#ifdef _WIN32

double CurrentTime() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  // SYSTEMTIME counts months from 1, MakeDateFromParts from 0.
  return MakeDateFromParts(now.wYear, now.wMonth - 1, now.wDay, now.wHour, now.wMinute, now.wSecond,
                           now.wMilliseconds);
}

double QueryLocalOffset() {
  TIME_ZONE_INFORMATION zone;
  switch (GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_STANDARD:
      return (zone.Bias + zone.StandardBias) * kMsPerMinute;
    case TIME_ZONE_ID_DAYLIGHT:
      return (zone.Bias + zone.DaylightBias) * kMsPerMinute;
    case TIME_ZONE_ID_UNKNOWN:
      return zone.Bias * kMsPerMinute;
    default:
      return 0;
  }
}

#else

double CurrentTime() {
  const auto elapsed = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::floor<std::chrono::milliseconds>(elapsed).count());
}

double QueryLocalOffset() {
  // localtime_r need not read the zone settings again by itself.
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local;
  // tm_gmtoff is in seconds east of Greenwich, hence the minus: 3600 gives -3600000.
  return localtime_r(&now, &local) ? static_cast<double>(-local.tm_gmtoff * kMsPerSecond) : 0;
}

#endif

}  // namespace tolvex
