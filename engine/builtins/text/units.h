// Looking at UTF-16 text, and taking pieces off its front.
#pragma once

#include <string_view>

namespace tolvex {

inline bool IsAmong(char32_t c, std::u16string_view set) {
  return c <= 0xFFFF && set.find(static_cast<char16_t>(c)) != set.npos;
}

// As much of a text as a C function would see.
inline std::u16string_view UpToNul(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

// The text must not be empty.
inline char16_t TakeUnit(std::u16string_view& text) {
  const char16_t unit = text.front();
  text.remove_prefix(1);
  return unit;
}

// False, with nothing taken, when the text begins otherwise.
inline bool TakePrefix(std::u16string_view& text, std::u16string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace tolvex
