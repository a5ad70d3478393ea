#include "objects/system/directx/stick_lean.h"

#include <doctest/doctest.h>

#include <limits>

namespace tolvex {

TEST_CASE("a stick's centre is the middle of its range, rounded toward zero") {
  CHECK(StickCentreOf(-10000, 10000, 2000).centre == 0);
  CHECK(StickCentreOf(0, 65535, 0).centre == 32768);
  CHECK(StickCentreOf(0, 65534, 0).centre == 32767);
  CHECK(StickCentreOf(-3, 0, 0).centre == -1);
  CHECK(StickCentreOf(0, 0, 0).centre == 0);  // a range that the device would not give
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  CHECK(StickCentreOf(kMost, kMost, 0).centre == kMost);
}

TEST_CASE("an axis leans only beyond its dead zone") {
  const StickCentre stick = StickCentreOf(-10000, 10000, 2000);
  const struct {
    int32_t position;
    StickLean lean;
  } cases[] = {
      {0, StickLean::kNone},     {-2000, StickLean::kNone},
      {2000, StickLean::kNone},  {-2001, StickLean::kLow},
      {2001, StickLean::kHigh},  {-10000, StickLean::kLow},
      {10000, StickLean::kHigh}, {std::numeric_limits<int32_t>::min(), StickLean::kLow},
  };
  for (const auto& test : cases) {
    CAPTURE(test.position);
    CHECK(StickLeanOf(test.position, stick) == test.lean);
  }
  const StickCentre unsigned_axis = StickCentreOf(0, 65535, 6553);
  CHECK(StickLeanOf(26214, unsigned_axis) == StickLean::kLow);
  CHECK(StickLeanOf(26215, unsigned_axis) == StickLean::kNone);
  CHECK(StickLeanOf(39321, unsigned_axis) == StickLean::kNone);
  CHECK(StickLeanOf(39322, unsigned_axis) == StickLean::kHigh);
}

}  // namespace tolvex
