#include "objects/app/window/window_measures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tolvex {
namespace {

int Distance(int from, int to) {
  const int64_t distance = int64_t{to} - from;
  return static_cast<int>(std::clamp<int64_t>(distance, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

WindowPlacement PlacementOfEdges(PixelRect edges) {
  return {edges.left, edges.top, Distance(edges.left, edges.right),
          Distance(edges.top, edges.bottom)};
}

WindowPlacement PlacementWithMeasure(PixelRect now, WindowMeasure measure, int value) {
  WindowPlacement placement = PlacementOfEdges(now);
  switch (measure) {
    case WindowMeasure::kLeft:
      now.left = value;
      return PlacementOfEdges(now);
    case WindowMeasure::kTop:
      now.top = value;
      return PlacementOfEdges(now);
    case WindowMeasure::kWidth:
      placement.width = value;
      break;
    case WindowMeasure::kHeight:
      placement.height = value;
      break;
  }
  return placement;
}

}  // namespace tolvex
