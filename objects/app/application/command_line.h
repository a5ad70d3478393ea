// Taking a command line apart, by simpler rules than the C library's: a backslash escapes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// The items after the program's own path, without the empty ones. An item that begins with a double
// quote or an apostrophe ends at the next one of its kind; any other ends at a blank.
std::vector<std::string> CommandLineItems(std::string_view line);

}  // namespace tolvex
