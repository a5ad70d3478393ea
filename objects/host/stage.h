// Where the Flash control puts a movie inside its window.
#pragma once

#include "base/pixel_geometry.h"

namespace tolvex {

// The values of the control's ScaleMode property.
enum FlashScaleMode : long {
  kFlashShowAll = 0,
  kFlashNoBorder = 1,
  kFlashExactFit = 2,
  kFlashNoScale = 3,
};

inline constexpr int kTwipsPerPixel = 20;

// In the movie's own units. The numbers come from the movie, and may be anything.
struct TwipsRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The movie's frame in the window's pixels. It may reach beyond the window.
struct Stage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Window pixels per movie pixel, before width and height were cut to whole numbers.
  double scale_x = 1;
  double scale_y = 1;

  bool operator==(const Stage&) const = default;
};

// Neither side of the movie may be 0. An unknown mode counts as kFlashShowAll.
Stage PlaceStage(long scale_mode, PixelSize movie, PixelSize window);

// Where a part of the movie appears in the window.
PixelRect PlaceOnStage(const TwipsRect& rect, PixelSize movie, const Stage& stage);

}  // namespace tolvex
