// Points, sizes and rectangles in pixels, as plain numbers.
#pragma once

namespace tolvex {

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The right and bottom edges lie just outside.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

// All zero when the two have nothing in common.
PixelRect Intersection(PixelRect a, PixelRect b);
PixelRect Moved(PixelRect rect, int dx, int dy);

// Toward zero. What an int cannot hold becomes the nearest one that it can, and NaN becomes 0.
int TruncateToPixels(double value);

}  // namespace tolvex
