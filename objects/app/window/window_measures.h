// The place and size that a script gives a window, by its edges or by one measure at a time.
//
// Scripts may give any 32-bit numbers. A width or height that an int cannot hold becomes the
// nearest one that it can, so the system is asked for the largest window rather than one whose size
// has wrapped round to a negative.
#pragma once

#include "base/pixel_geometry.h"

namespace tolvex {

enum class WindowMeasure { kLeft, kTop, kWidth, kHeight };

// Where the system is to put the window: its top left corner and its size.
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement PlacementOfEdges(PixelRect edges);

// A new left or top moves that edge alone, so that the size changes and the opposite edge stays. A
// new width or height keeps the left or top.
WindowPlacement PlacementWithMeasure(PixelRect now, WindowMeasure measure, int value);

}  // namespace tolvex
