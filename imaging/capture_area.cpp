#include "imaging/capture_area.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tolvex {
namespace {

std::optional<int> Offset(int edge, int origin) {
  const int64_t offset = int64_t{edge} - origin;
  if (offset < std::numeric_limits<int>::min() || offset > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(offset);
}

}  // namespace

PixelRect Normalized(PixelRect area) {
  return {std::min(area.left, area.right), std::min(area.top, area.bottom),
          std::max(area.left, area.right), std::max(area.top, area.bottom)};
}

bool Meets(PixelRect a, PixelRect b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::optional<PixelRect> MovieInArea(PixelRect area, PixelRect movie) {
  if (!Meets(area, movie)) return std::nullopt;
  const auto left = Offset(movie.left, area.left), top = Offset(movie.top, area.top);
  const auto right = Offset(movie.right, area.left), bottom = Offset(movie.bottom, area.top);
  if (!left || !top || !right || !bottom) return std::nullopt;
  return PixelRect{*left, *top, *right, *bottom};
}

}  // namespace tolvex
