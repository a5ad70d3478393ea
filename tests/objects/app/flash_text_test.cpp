#include "objects/app/flash_player/flash_text.h"

#include <doctest/doctest.h>

#include <cmath>
#include <string>

namespace tolvex {

TEST_CASE("a movie's text is a boolean, an integer or a double only when all of it reads so") {
  const struct {
    std::u16string_view text;
    FlashTextValue value;
  } cases[] = {
      {u"true", true},
      {u"false", false},
      {u"True", {}},
      {u" true", {}},
      {u"12", int64_t{12}},
      {u"", int64_t{0}},
      {u"007", int64_t{7}},
      {u"-42", int64_t{-42}},
      {u"+5", int64_t{5}},
      {u"  \t9", int64_t{9}},
      {u"9 ", {}},
      {u"9223372036854775807", int64_t{9223372036854775807}},
      {u"9223372036854775808", 9223372036854775808.0},
      {u"-9223372036854775809", -9223372036854775809.0},
      {u"12.5", 12.5},
      {u"1e3", 1000.0},
      {u"-.5E-1", -0.05},
      {u"1e999", HUGE_VAL},
      {u"12abc", {}},
      {u"NaN", {}},
      {u"Infinity", {}},
      {u"0xFF", {}},
      {u"1e", {}},
      {u".", {}},
      {u"-", {}},
      {u" ", {}},
      {u"1 2", {}},
      {u"1+2", {}},
      {std::u16string_view(u"1\0", 2), {}},
      {u"\uFF11", {}},  // a fullwidth digit
      {u"\u0661", {}},  // an Arabic-Indic one
  };
  for (const auto& test : cases) {
    CAPTURE(std::string(test.text.begin(), test.text.end()));
    CHECK(ParseFlashText(test.text) == test.value);
  }
}

// By hand: h = (h >> 7) ^ (h >> 16) ^ unit ^ (h << 5) over the units, in 32 bits, then modulo 17.
TEST_CASE("a bound name falls in the bucket of its hash") {
  const struct {
    std::u16string_view lowered;
    uint32_t bucket;
  } cases[] = {
      {u"", 0},
      {u"a", 12},
      {u"\u00e9", 12},
      {u"clip.x", 9},
      {u"score", 16},
      {u"level2.player.name", 10},
      {u"abcdefghijklmnopqrstuvwxyz", 8},
  };
  for (const auto& [lowered, bucket] : cases) CHECK(BindingBucket(lowered) == bucket);
}

}  // namespace tolvex
