#include "objects/app/window/fly_path.h"

namespace tolvex {

FlyPath FlyPathOf(WindowBox work_area, PixelSize window, FlyCorner corner, FlyDirection direction) {
  const bool right = corner == FlyCorner::kBottomRight || corner == FlyCorner::kTopRight;
  const bool bottom = corner == FlyCorner::kBottomRight || corner == FlyCorner::kBottomLeft;

  PixelPoint inside = work_area.origin;
  if (right) inside.x += work_area.size.width - window.width;
  if (bottom) inside.y += work_area.size.height - window.height;

  PixelPoint outside = inside;
  if (direction != FlyDirection::kVertical) outside.x += right ? window.width : -window.width;
  if (direction != FlyDirection::kHorizontal) outside.y += bottom ? window.height : -window.height;
  return {outside, inside};
}

}  // namespace tolvex
