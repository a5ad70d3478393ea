// The box in which Printer draws, from the left, top, width and height that a script gives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/pixel_geometry.h"

namespace tolvex {

// (x, y, x + width, y + height). An edge beyond what an int holds is the nearest one that it holds,
// where it would wrap round to the far side, so that the box's width and height are ints too.
constexpr PixelRect PrintBox(int x, int y, int width, int height) {
  const auto edge = [](int start, int length) {
    return static_cast<int>(std::clamp<int64_t>(
        int64_t{start} + length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  return {x, y, edge(x, width), edge(y, height)};
}

}  // namespace tolvex
