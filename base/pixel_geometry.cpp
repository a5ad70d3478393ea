#include "base/pixel_geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tolvex {

PixelRect Intersection(PixelRect a, PixelRect b) {
  const PixelRect common = {std::max(a.left, b.left), std::max(a.top, b.top),
                            std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return common.empty() ? PixelRect() : common;
}

PixelRect Moved(PixelRect rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

int TruncateToPixels(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

}  // namespace tolvex
