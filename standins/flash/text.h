// Movies, and the files that tests read and write, hold their texts in UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace tolvex::standin {

inline std::u16string FromUtf8(std::string_view text) {
  std::u16string units(text.size(), 0);
  units.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), text.size(),
                                   reinterpret_cast<wchar_t*>(units.data()), units.size()));
  return units;
}

inline std::string ToUtf8(std::u16string_view units) {
  constexpr size_t kMostBytesPerUnit = 3;
  std::string text(units.size() * kMostBytesPerUnit, 0);
  text.resize(WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<const wchar_t*>(units.data()),
                                  units.size(), text.data(), text.size(), nullptr, nullptr));
  return text;
}

}  // namespace tolvex::standin
