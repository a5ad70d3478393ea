// What two renderings of one movie, over black and over white, tell about where it is transparent.
// Both hold the same picture, so their difference is the background that shows through.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "objects/host/stage.h"

namespace tolvex {

// Pixels are 0xAARRGGBB, and the bottom row comes first. Areas count from the top, and whatever of
// them lies outside the picture is left out.
struct Renderings {
  PixelSize size;
  std::span<uint32_t> on_black;
  std::span<const uint32_t> on_white;
};

// Into the black rendering, whose colours are already multiplied by it.
void RecoverAlpha(const Renderings& renderings, PixelRect area);

// Each stretch of a row in which anything of the movie shows, from the top down.
std::vector<PixelRect> VisibleRuns(const Renderings& renderings, PixelRect area);

}  // namespace tolvex
