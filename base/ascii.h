// Case and digits in the ASCII range, whatever the locale. Other bytes are left as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

constexpr char ToLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// 0 to 35 for a digit or a letter. Anything else is too large to be a digit in any radix.
constexpr int DigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 10;
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 10;
  return 0x7FFFFFFF;
}

std::string ToLowerAscii(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Where the pattern first occurs, whatever its case, or npos.
size_t FindTextNoCase(std::string_view text, std::string_view pattern);

// Without the blanks and tabs at either end.
std::string_view TrimmedBlanks(std::string_view text);

// The pieces between runs of the separators. None of them is empty.
std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators);

}  // namespace tolvex
