// Texts for the system's ANSI functions. These copy what they are given into buffers of fixed
// sizes: a path into MAX_PATH characters, and any other text into a counted UTF-16 string, whose
// length in bytes has 16 bits. What would not fit is refused here, before the call, so that no
// call overruns a buffer or goes on with a text that it cut short.
//
//   const auto path = AnsiPath(call.ansi(0));
//   if (!path) return Null();  // the member's failure
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

// In bytes, without the NUL. A text never has fewer ANSI bytes than the UTF-16 units it becomes,
// so these bound the system's wide copies too.
inline constexpr size_t kLongestAnsiPath = MAX_PATH - 1;
inline constexpr size_t kLongestAnsiText = UNICODE_STRING_MAX_CHARS - 1;

// The text, when it has at most `longest` bytes and no NUL inside, where a C function would end it.
inline std::optional<std::string> Bounded(std::optional<std::string> text, size_t longest) {
  if (!text || text->size() > longest || text->find('\0') != std::string::npos) return std::nullopt;
  return text;
}

inline std::optional<std::string> AnsiPath(std::optional<std::string> text) {
  return Bounded(std::move(text), kLongestAnsiPath);
}

inline std::optional<std::string> AnsiText(std::optional<std::string> text) {
  return Bounded(std::move(text), kLongestAnsiText);
}

// For the calls that copy a text of any length.
inline std::optional<std::string> WholeText(std::optional<std::string> text) {
  return Bounded(std::move(text), std::string::npos);
}

}  // namespace tolvex
