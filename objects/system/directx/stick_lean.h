// Which way a joystick's axis leans: beyond its dead zone on either side of the centre of its
// range.
#pragma once

#include <cstdint>

namespace tolvex {

enum class StickLean { kNone, kLow, kHigh };  // low is left on the X axis and up on the Y axis

struct StickCentre {
  int64_t centre = 0;
  int64_t dead_zone = 0;  // in the units of the axis, on each side
};

// The middle of the range, rounded toward zero.
constexpr StickCentre StickCentreOf(int32_t minimum, int32_t maximum, int64_t dead_zone) {
  return {(int64_t{minimum} + maximum + 1) / 2, dead_zone};
}

constexpr StickLean StickLeanOf(int32_t position, const StickCentre& stick) {
  if (position < stick.centre - stick.dead_zone) return StickLean::kLow;
  if (position > stick.centre + stick.dead_zone) return StickLean::kHigh;
  return StickLean::kNone;
}

}  // namespace tolvex
