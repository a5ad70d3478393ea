#include "objects/app/hot_key_text.h"

#include <doctest/doctest.h>

namespace tolvex {

TEST_CASE("a hot key text gives its modifiers and its last key") {
  const struct {
    const char* text;
    int modifiers, key;
  } cases[] = {
      {"", 0, 0},        {"ctrl+Shift+ALT+k", 7, 'K'}, {"Ctrl+Home", 10, 0x24},
      {"Num 9", 0, 105}, {"x+F12+Alt", 4, 123},        {"F13", 0, 'F'},
      {"Ctrl++", 2, 0},
  };
  for (const auto& [text, modifiers, key] : cases) {
    CHECK(ParseHotKeyText(text).modifiers == modifiers);
    CHECK(ParseHotKeyText(text).key == key);
  }
}

TEST_CASE("a hot key is written with its modifiers in a fixed order") {
  CHECK(FormatHotKeyText({}) == "None");
  CHECK(FormatHotKeyText({.modifiers = HotKey::kAlt}) == "ALT");
  CHECK(FormatHotKeyText(ParseHotKeyText("shift+ctrl+f5")) == "CTRL+SHIFT+F5");
}

}  // namespace tolvex
