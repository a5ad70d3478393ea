#include "objects/app/hot_key_names.h"

#include <doctest/doctest.h>

namespace tolvex {

TEST_CASE("a hot key is written with the system's name of its key") {
  CHECK(FormatHotKeyText({}) == "None");
  CHECK(FormatHotKeyText({.modifiers = HotKey::kAlt}) == "ALT");
  CHECK(FormatHotKeyText(ParseHotKeyText("shift+ctrl+f5")) == "CTRL+SHIFT+F5");
}

}  // namespace tolvex
