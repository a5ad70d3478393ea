#include "objects/app/hot_key_text.h"

#include <doctest/doctest.h>

namespace tolvex {

// The key codes are the system's virtual keys: VK_HOME 0x24, VK_NUMPAD0 0x60, VK_F1 0x70.
TEST_CASE("a hot key text gives its modifiers and its last key") {
  const struct {
    const char* text;
    int modifiers, key;
  } cases[] = {
      {"", 0, 0},
      {"ctrl+Shift+ALT+k", 7, 'K'},
      {"Ctrl+Home", 10, 0x24},
      {"INS", 8, 0x2D},
      {"alt+End", 12, 0x23},
      {"Num 9", 0, 105},
      {"num 0", 0, 96},
      {"Num 10", 0, 'N'},
      {"x+F12+Alt", 4, 123},
      {"f1", 0, 112},
      {"F13", 0, 'F'},
      {"Ctrl++", 2, 0},
      {"shift+7", 1, '7'},
      {"Ctrl+-", 2, '-'},
      {"+++", 0, 0},
      {"ctrl+a+b", 2, 'B'},
      {" ctrl", 0, ' '},
  };
  for (const auto& test : cases) {
    CAPTURE(test.text);
    CHECK(ParseHotKeyText(test.text).modifiers == test.modifiers);
    CHECK(ParseHotKeyText(test.text).key == test.key);
  }
}

TEST_CASE("a hot key is written with its modifiers in a fixed order and the key's name") {
  CHECK(HotKeyText({}, "") == "None");
  CHECK(HotKeyText({.modifiers = HotKey::kAlt}, "") == "ALT");
  CHECK(HotKeyText({.key = 'Q'}, "Q") == "Q");
  CHECK(HotKeyText(ParseHotKeyText("alt+shift+ctrl+f5"), "F5") == "CTRL+SHIFT+ALT+F5");
  // The extended bit is part of the key, and has no name of its own.
  CHECK(HotKeyText(ParseHotKeyText("home"), "Home") == "Home");
}

}  // namespace tolvex
