/*
 * Checks the conversions between a mixer's level and a percent of its range, in both directions.
 * The cases cover rounding, values outside the range, and ranges that are empty, upside down or as
 * wide as 32 bits allow.
 */
#include "objects/system/sound/mixer_levels.h"

#include <doctest/doctest.h>

#include <limits>

namespace tolvex {

constexpr LevelRange kWord = {0, 65535};
constexpr LevelRange kWhole = {0, 0xFFFFFFFF};

TEST_CASE("a mixer level is the percent of its range, rounded toward zero") {
  const struct {
    uint32_t level;
    LevelRange range;
    int64_t percent;
  } cases[] = {
      {32767, kWord, 49},  // 3276700 / 65535
      {65535, kWord, 100},       {0, kWord, 0},
      {150, {100, 200}, 50},     {99, {100, 200}, -1},   // below its range
      {300, {100, 200}, 200},    {7, {7, 7}, 0},         // a range of nothing
      {0xFFFFFFFF, kWhole, 100}, {150, {200, 100}, 50},  // upside down
  };
  for (const auto& test : cases) {
    CAPTURE(test.level);
    CHECK(PercentOfLevel(test.level, test.range) == test.percent);
  }
}

// Each level wraps as the system's unsigned numbers do; the large ones are Python's arithmetic.
TEST_CASE("a percent is a level of the range, rounded toward zero and not held to it") {
  const struct {
    int32_t percent;
    LevelRange range;
    uint32_t level;
  } cases[] = {
      {50, kWord, 32767},  // 3276750 / 100
      {100, kWord, 65535},
      {0, kWord, 0},
      {50, {100, 200}, 150},
      {200, kWord, 131070},
      {-10, kWord, 4294960743},
      {50, {7, 7}, 7},
      {50, {200, 100}, 150},
      {100, kWhole, 0xFFFFFFFF},
      {std::numeric_limits<int32_t>::max(), kWhole, 1997159792},
      {std::numeric_limits<int32_t>::min(), kWhole, 2254857831},
  };
  for (const auto& test : cases) {
    CAPTURE(test.percent);
    CHECK(LevelOfPercent(test.percent, test.range) == test.level);
  }
}

}  // namespace tolvex
