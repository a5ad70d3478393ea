/*
 * Creates blank bitmaps and holds the basic work on their rows and colour tables. NewImageData
 * refuses sizes that IsPossibleImageSize rules out, so code that gets an image from it can
 * multiply stride and height without overflow. The other functions rely on a header that matches
 * the bits.
 */
#include "imaging/image_data.h"

#include <cstring>
#include <new>

namespace tolvex {
namespace {

// Half of what a 32-bit process can address.
constexpr int64_t kMaxImageBytes = 1 << 30;

constexpr PaletteEntry Grey(size_t level) {
  const auto value = static_cast<uint8_t>(level);
  return {value, value, value};
}

}  // namespace

bool IsPossibleImageSize(int64_t width, int64_t height, int bit_count) {
  // The limit on the width keeps the sum in RowStride from overflowing, and CheckedProduct guards
  // the height.
  if (width <= 0 || height <= 0 || width > kMaxImageBytes) return false;
  const auto size = CheckedProduct(RowStride(width, bit_count), height);
  // At 24 bits, 20000 by 20000 pixels need rows of 60000 bytes, 1,200,000,000 in all, and are
  // refused.
  return size && *size <= kMaxImageBytes;
}

std::optional<ImageData> NewImageData(int64_t width, int64_t height, int bit_count) {
  if (!IsPossibleImageSize(width, height, bit_count)) return std::nullopt;
  ImageData image;
  image.info.header.width = static_cast<int32_t>(width);
  image.info.header.height = static_cast<int32_t>(height);
  image.info.header.bit_count = static_cast<uint16_t>(bit_count);
  try {
    // stride() and height() read the header, so it has to be filled in first.
    image.bits.resize(image.stride() * image.height());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return image;
}

void SetGreyRampPalette(ImageData& image) {
  for (size_t i = 0; i < image.info.colors.size(); ++i) image.info.colors[i] = Grey(i);
  image.info.header.colors_used = 0;
}

bool IsGreyRampPalette(const ImageData& image) {
  if (image.bitCount() != 8) return false;
  const size_t used = image.info.header.colors_used;
  for (size_t i = 0; i < (used != 0 ? used : image.palette().size()); ++i) {
    const PaletteEntry& entry = image.info.colors[i];
    if (entry.blue != i || entry.green != i || entry.red != i) return false;
  }
  return true;
}

void ReverseRows(ImageData& image) {
  const size_t stride = image.stride();
  // The middle row of an odd height is its own partner and stays.
  for (int y = 0; y < image.height() / 2; ++y) {
    uint8_t* const low = image.row(y);
    uint8_t* const high = image.rowFromTop(y);
    // The stride is a whole number of words.
    for (size_t i = 0; i < stride; i += sizeof(uint32_t)) {
      uint32_t held;
      std::memcpy(&held, low + i, sizeof held);
      std::memcpy(low + i, high + i, sizeof held);
      std::memcpy(high + i, &held, sizeof held);
    }
  }
}

void LookUpRow(const ImageData& image, int y, uint8_t* out) {
  const uint8_t* const row = image.row(y);
  const int width = image.width(), bit_count = image.bitCount();
  for (int x = 0; x < width; ++x, out += kTrueColorBytes) {
    // An entry starts with blue, green and red, so copying three bytes drops the reserved one.
    std::memcpy(out, &image.info.colors[PaletteIndexAt(row, x, bit_count)], kTrueColorBytes);
  }
}

}  // namespace tolvex
