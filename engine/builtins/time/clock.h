// What Date asks of the operating system.
#pragma once

namespace tolvex {

// The time value of this moment, in UTC.
double CurrentTime();

// UTC minus local time as of this moment, in milliseconds: positive west of Greenwich, and with
// daylight saving if that is in force.
double QueryLocalOffset();

}  // namespace tolvex
