// Where a window starts and ends when it flies into a corner of the work area.
#pragma once

#include "base/pixel_geometry.h"

namespace tolvex {

enum class FlyCorner { kBottomRight, kTopRight, kTopLeft, kBottomLeft };
enum class FlyDirection { kHorizontal, kVertical, kDiagonal };

// Places of the window's upper left corner.
struct FlyPath {
  PixelPoint outside;
  PixelPoint inside;
};

FlyPath FlyPathOf(PixelRect work_area, PixelSize window, FlyCorner corner, FlyDirection direction);

}  // namespace tolvex
