#include "objects/host/transparency.h"

namespace tolvex {
namespace {

constexpr uint32_t kColorMask = 0xFFFFFF;
constexpr uint32_t kBlueMask = 0xFF;
constexpr uint32_t kOpaque = 255;
constexpr int kAlphaShift = 24;

PixelRect InsidePicture(const Renderings& renderings, PixelRect area) {
  return Intersection(area, {0, 0, renderings.size.width, renderings.size.height});
}

size_t RowStart(const Renderings& renderings, int y) {
  return static_cast<size_t>(renderings.size.height - 1 - y) * renderings.size.width;
}

}  // namespace

void RecoverAlpha(const Renderings& renderings, PixelRect area) {
  area = InsidePicture(renderings, area);
  for (int y = area.top; y < area.bottom; ++y) {
    const auto on_black = renderings.on_black.subspan(RowStart(renderings, y));
    const auto on_white = renderings.on_white.subspan(RowStart(renderings, y));
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t black = on_black[x] & kBlueMask;
      const uint32_t white = on_white[x] & kBlueMask;
      const uint32_t alpha = white >= black ? kOpaque - (white - black) : black - white;
      on_black[x] = (on_black[x] & kColorMask) | alpha << kAlphaShift;
    }
  }
}

std::vector<PixelRect> VisibleRuns(const Renderings& renderings, PixelRect area) {
  area = InsidePicture(renderings, area);
  std::vector<PixelRect> runs;
  for (int y = area.top; y < area.bottom; ++y) {
    const auto on_black = renderings.on_black.subspan(RowStart(renderings, y));
    const auto on_white = renderings.on_white.subspan(RowStart(renderings, y));
    bool in_run = false;
    for (int x = area.left; x < area.right; ++x) {
      const bool shows =
          (on_black[x] & kColorMask) != 0 || (on_white[x] & kColorMask) != kColorMask;
      if (shows && !in_run) runs.push_back({x, y, x, y + 1});
      if (shows) ++runs.back().right;
      in_run = shows;
    }
  }
  return runs;
}

}  // namespace tolvex
