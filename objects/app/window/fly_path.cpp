#include "objects/app/window/fly_path.h"

namespace tolvex {

FlyPath FlyPathOf(PixelRect work_area, PixelSize window, FlyCorner corner, FlyDirection direction) {
  const bool right = corner == FlyCorner::kBottomRight || corner == FlyCorner::kTopRight;
  const bool bottom = corner == FlyCorner::kBottomRight || corner == FlyCorner::kBottomLeft;

  const PixelPoint inside = {right ? work_area.right - window.width : work_area.left,
                             bottom ? work_area.bottom - window.height : work_area.top};

  PixelPoint outside = inside;
  if (direction != FlyDirection::kVertical) outside.x += right ? window.width : -window.width;
  if (direction != FlyDirection::kHorizontal) outside.y += bottom ? window.height : -window.height;
  return {outside, inside};
}

}  // namespace tolvex
