/*
 * Folds case for A to Z only and cuts text into views. The prefix, suffix and search tests all
 * come down to EqualsIgnoringCase on a slice of the text. TrimmedBlanks and SplitAtAny return
 * views into the caller's characters, which must outlive them.
 */
#include "base/ascii.h"

#include <algorithm>

namespace tolvex {

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ToLowerAscii(c);
  return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // substr stops at the text's end, so a text shorter than the prefix gives a shorter slice, which
  // is unequal.
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction below would wrap.
  return text.size() >= suffix.size() &&
         EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t FindTextNoCase(std::string_view text, std::string_view pattern) {
  // Adding to i, not subtracting from the text's size, keeps a longer pattern from wrapping. An
  // empty pattern is found at 0.
  for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    if (StartsWithIgnoringCase(text.substr(i), pattern)) return i;
  }
  return std::string_view::npos;
}

std::string_view TrimmedBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while ((start = text.find_first_not_of(separators, start)) != std::string_view::npos) {
    // Without a further separator the length is npos - start, which substr cuts to what is left.
    pieces.push_back(text.substr(start, text.find_first_of(separators, start) - start));
    start += pieces.back().size();
  }
  return pieces;
}

}  // namespace tolvex
