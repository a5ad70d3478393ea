// Time values as text, and back. A local offset is in milliseconds, positive west of Greenwich.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// "Tue Mar 05 11:20:30 GMT+100 2002"
std::string LocalDateText(double time, double local_offset);

// "Tue, 05 Mar 2002 10:20:30 GMT"
std::string UtcDateText(double time);

// Reads both forms above and looser ones, such as "3/5/2002 1:15 pm" or "July 4, 1999 EST". A text
// that names no time zone is local. The result may be out of range.
std::optional<double> ParseDateText(std::string_view text, double local_offset);

}  // namespace tolvex
