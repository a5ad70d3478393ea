// Hot keys as scripts write them, such as "Ctrl+Shift+F5".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

struct HotKey {
  // The bits of the system's hot key control, and of a shell link.
  static constexpr uint8_t kShift = 1;
  static constexpr uint8_t kControl = 2;
  static constexpr uint8_t kAlt = 4;
  static constexpr uint8_t kExtended = 8;

  uint8_t modifiers = 0;
  uint8_t key = 0;  // a virtual key code
};

// The parts between '+' may have any letter case. One that has no meaning of its own names the key
// of its first character, and a later key replaces an earlier one.
HotKey ParseHotKeyText(std::string_view text);

// The modifiers in capitals and then the key's name, or "None". The name is the system's, which
// knows the keyboard (see hot_key_names.h).
std::string HotKeyText(HotKey hot_key, std::string_view key_name);

}  // namespace tolvex
