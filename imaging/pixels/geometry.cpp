#include "imaging/pixels/geometry.h"

#include <algorithm>
#include <cstring>

#include "imaging/pixels/depth.h"

namespace tolvex {
namespace {

// Once an image is expanded, a pixel is one byte or three.
size_t PixelBytes(const ImageData& image) {
  return image.isTrueColor() ? kTrueColorBytes : 1;
}

// Spelled out for each size, because a copy of a size known only at run time is a call.
void CopyPixel(uint8_t* to, const uint8_t* from, size_t pixel_bytes) {
  if (pixel_bytes == 1) {
    *to = *from;
  } else {
    std::memcpy(to, from, kTrueColorBytes);
  }
}

// Gives the image another size, with the rows that `fill` writes into a blank image of that size.
bool Reshape(ImageData& image, int width, int height, auto fill) {
  auto result = NewImageData(width, height, std::max(image.bitCount(), 8));
  if (!result || !ExpandToEightBits(image)) return false;
  fill(*result);
  image.bits = std::move(result->bits);
  image.info.header.width = width;
  image.info.header.height = height;
  return true;
}

enum class Turn { kClockwise, kCounterClockwise };

bool Rotate(ImageData& image, Turn turn) {
  if (image.bits.empty()) return true;
  const int width = image.width(), height = image.height();
  return Reshape(image, height, width, [&](ImageData& result) {
    // A column is read across a band of rows at a time, so that those rows stay in the cache.
    constexpr int kBandRows = 64;
    const bool clockwise = turn == Turn::kClockwise;
    const size_t pixel_bytes = PixelBytes(image), stride = image.stride();
    for (int band = 0; band < height; band += kBandRows) {
      const int band_end = std::min(band + kBandRows, height);
      for (int x = 0; x < width; ++x) {
        const uint8_t* const column = image.row(0) + x * pixel_bytes;
        uint8_t* const out = result.row(clockwise ? width - 1 - x : x);
        for (int y = band; y < band_end; ++y) {
          CopyPixel(out + (clockwise ? y : height - 1 - y) * pixel_bytes, column + y * stride,
                    pixel_bytes);
        }
      }
    }
  });
}

}  // namespace

bool MirrorImage(ImageData& image) {
  if (!ExpandToEightBits(image)) return false;
  const size_t pixel_bytes = PixelBytes(image), row_bytes = image.width() * pixel_bytes;
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* left = image.row(y);
    uint8_t* right = left + row_bytes - pixel_bytes;
    for (; left < right; left += pixel_bytes, right -= pixel_bytes) {
      uint8_t held[kTrueColorBytes];
      CopyPixel(held, left, pixel_bytes);
      CopyPixel(left, right, pixel_bytes);
      CopyPixel(right, held, pixel_bytes);
    }
  }
  return true;
}

bool FlipImage(ImageData& image) {
  if (!ExpandToEightBits(image)) return false;
  ReverseRows(image);
  return true;
}

bool RotateImage90(ImageData& image) {
  return Rotate(image, Turn::kClockwise);
}

bool RotateImage270(ImageData& image) {
  return Rotate(image, Turn::kCounterClockwise);
}

bool ZoomImage(ImageData& image, int width, int height) {
  if (image.bits.empty()) return false;
  return Reshape(image, width, height, [&](ImageData& result) {
    // Which neighbour a pixel on a boundary takes depends on these very roundings.
    const long double row_scale = static_cast<long double>(height) / image.height();
    const long double column_step = 1 / (static_cast<long double>(width) / image.width());
    const size_t pixel_bytes = PixelBytes(image);

    // Source columns are worked out for a strip at a time, and serve all of its rows.
    constexpr int kStripColumns = 4096;
    size_t offsets[kStripColumns];
    for (int strip = 0; strip < width; strip += kStripColumns) {
      const std::span sources(offsets, std::min(kStripColumns, width - strip));
      for (int x = strip; size_t & offset : sources) {
        offset = std::min(static_cast<int>(column_step * x++), image.width() - 1) * pixel_bytes;
      }
      for (int y = 0; y < height; ++y) {
        const uint8_t* const in =
            image.row(std::min(static_cast<int>(y / row_scale), image.height() - 1));
        uint8_t* out = result.row(y) + strip * pixel_bytes;
        for (const size_t offset : sources) {
          CopyPixel(out, in + offset, pixel_bytes);
          out += pixel_bytes;
        }
      }
    }
  });
}

bool CropImage(ImageData& image, int left, int top, int width, int height) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  if (left >= image.width() || top >= image.height() || width <= 1 || height <= 1) return false;
  width = std::min(width, image.width() - left);
  height = std::min(height, image.height() - top);

  return Reshape(image, width, height, [&](ImageData& result) {
    const size_t pixel_bytes = PixelBytes(image);
    for (int y = 0; y < height; ++y) {
      std::copy_n(image.rowFromTop(top + y) + left * pixel_bytes, width * pixel_bytes,
                  result.rowFromTop(y));
    }
  });
}

}  // namespace tolvex
