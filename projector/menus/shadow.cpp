#include "projector/menus/shadow.h"

#include <algorithm>

namespace tolvex {
namespace {

// `along` counts from the start of a strip, and `inward` from its outer edge. The first three
// steps along it are shallower, which rounds the end off.
int Depth(int along, int inward) {
  if (along == 0) return 0;
  if (along == 1) return inward >= 2 ? 1 : 0;
  return along == 2 ? std::min(inward, 2) : inward;
}

}  // namespace

std::vector<ShadowPixel> ShadowPixels(int width, int height) {
  std::vector<ShadowPixel> pixels;
  for (int inward = 0; inward < kShadowSize; ++inward) {
    const int first = kShadowSize + std::max(2 - inward, 0);
    // The strips meet on the diagonal, and both stop short of the very corner.
    const int right_end = width - (inward == 0 ? 2 : inward);
    const int bottom_end = height - (inward == 0 ? 2 : inward + 1);
    for (int x = first; x < right_end; ++x) {
      pixels.push_back({x, height - inward - 1, Depth(x - kShadowSize, inward)});
    }
    for (int y = first; y < bottom_end; ++y) {
      pixels.push_back({width - inward - 1, y, Depth(y - kShadowSize, inward)});
    }
  }
  return pixels;
}

uint32_t ShadeColor(uint32_t color, int depth) {
  const uint32_t percent = 93 - 5 * depth;
  const auto channel = [&](int shift) { return (color >> shift & 0xFF) * percent / 100 << shift; };
  return channel(0) | channel(8) | channel(16);
}

}  // namespace tolvex
