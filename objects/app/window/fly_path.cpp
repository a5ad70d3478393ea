#include "objects/app/window/fly_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tolvex {
namespace {

// Far beyond any screen, which keeps the longest slide to a few million places.
constexpr int kCoordinateLimit = 1 << 20;

PixelPoint Limited(PixelPoint point) {
  return {std::clamp(point.x, -kCoordinateLimit, kCoordinateLimit),
          std::clamp(point.y, -kCoordinateLimit, kCoordinateLimit)};
}

}  // namespace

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

std::vector<PixelPoint> SlidePath(PixelPoint from, PixelPoint to) {
  from = Limited(from);
  to = Limited(to);
  const int64_t across = to.x - from.x;
  const int64_t down = to.y - from.y;
  const int64_t steps = std::abs(across != 0 ? across : down);
  std::vector<PixelPoint> path;
  for (int64_t step = 1; step <= steps; ++step) {
    path.push_back({static_cast<int>(from.x + across * step / steps),
                    static_cast<int>(from.y + down * step / steps)});
  }
  return path;
}

}  // namespace tolvex
