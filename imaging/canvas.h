// Between images and GDI: a 24-bit surface to draw on, and an image as GDI wants to be told of it.
#pragma once

#include <windows.h>

#include "framework/handles.h"
#include "imaging/image_data.h"

namespace tolvex {

// For StretchDIBits and its kin, with image.bits.data() as the pixels.
inline const BITMAPINFO* AsBitmapInfo(const ImageData& image) {
  static_assert(offsetof(BitmapInfo, colors) == offsetof(BITMAPINFO, bmiColors));
  return reinterpret_cast<const BITMAPINFO*>(&image.info);
}

// A 24-bit DIB section in a memory device context.
class Canvas {
 public:
  Canvas(int64_t width, int64_t height);

  // False when a side is not positive or there is no room for it.
  explicit operator bool() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  const RECT& bounds() const { return bounds_; }

  void fill(ColorRef color);

  // Ends the drawing.
  UniqueBitmap takeBitmap();

 private:
  RECT bounds_{};
  UniqueBitmap bitmap_;
  UniqueDC dc_;  // goes first, and so lets go of the bitmap
};

// A 24-bit copy of a bitmap that is in no device context. Nothing for a null bitmap.
std::optional<ImageData> BitmapToPackedDib(HBITMAP bitmap);

}  // namespace tolvex
