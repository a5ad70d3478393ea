// Between the system's rectangles and those of the portable geometry.
#pragma once

#include "base/pixel_geometry.h"
#include "framework/window_functions.h"

namespace tolvex {

inline PixelSize SizeOf(const RECT& rect) {
  return {Width(rect), Height(rect)};
}

inline PixelRect ToPixelRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ToRect(const PixelRect& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace tolvex
