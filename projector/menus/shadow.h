// The soft shadow along the right and bottom edges of a rectangle, pixel by pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvex {

inline constexpr int kShadowSize = 4;

struct ShadowPixel {
  int x;
  int y;
  int depth;  // from 0 at the outer rim to 3
};

// The size includes the shadow. No pixel is listed twice.
std::vector<ShadowPixel> ShadowPixels(int width, int height);

uint32_t ShadeColor(uint32_t color, int depth);

}  // namespace tolvex
