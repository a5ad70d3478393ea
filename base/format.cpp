/*
 * Formats into a stack buffer first, and a second time into a string of the exact length when the
 * text exceeds 255 characters.
 */
#include "base/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tolvex {

std::string Format(const char* format, ...) {
  char usual[256];
  va_list arguments;
  va_start(arguments, format);
  const size_t length = std::max(0, std::vsnprintf(usual, sizeof usual, format, arguments));
  va_end(arguments);
  if (length < sizeof usual) return {usual, length};

  std::string text(length, 0);
  // The first pass used up the argument list, so it is started afresh.
  va_start(arguments, format);
  std::vsnprintf(text.data(), length + 1, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace tolvex
