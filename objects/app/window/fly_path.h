// Where a window starts and ends when it flies into a corner of the work area.
#pragma once

#include <vector>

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

// The places of a window that slides a pixel at a time, without the first and with the last.
std::vector<PixelPoint> SlidePath(PixelPoint from, PixelPoint to);

}  // namespace tolvex
