// printf into a string of whatever length it takes, with C99's conversions in every build.
#pragma once

#include <string>

namespace tolvex {

#ifdef __clang__
[[gnu::format(printf, 1, 2)]]
#else
[[gnu::format(gnu_printf, 1, 2)]]
#endif
std::string
Format(const char* format, ...);

}  // namespace tolvex
