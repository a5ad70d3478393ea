// Reading a menu's items, owner-drawn or not.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

struct MenuItem {
  UINT position;
  UINT id;
  UINT type;   // MFT_ flags
  UINT state;  // MFS_ flags
  HMENU submenu;
  std::string text;  // such as "&Save\tCtrl+S"

  bool isSeparator() const { return type & MFT_SEPARATOR; }

  // The text before the first tab, and the text after it.
  std::string_view label() const { return std::string_view(text).substr(0, text.find('\t')); }
  std::string_view acceleratorText() const {
    return std::string_view(text).substr(std::min(label().size() + 1, text.size()));
  }
};

// Empty for a menu that no longer exists.
std::vector<MenuItem> ReadMenuItems(HMENU menu);

}  // namespace tolvex
