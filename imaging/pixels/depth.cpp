/*
 * Moves images between bit counts by building the new rows in a second image and taking over its
 * bits once they are complete. Allocation comes before any change, which is what leaves the image
 * intact on failure.
 */
#include "imaging/pixels/depth.h"

#include <algorithm>

namespace tolvex {

bool ExpandToEightBits(ImageData& image) {
  const int width = image.width(), bit_count = image.bitCount();
  if (bit_count >= 8) return true;
  auto expanded = NewImageData(width, image.height(), 8);
  if (!expanded) return false;

  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* const in = image.row(y);
    uint8_t* const out = expanded->row(y);
    for (int x = 0; x < width; ++x) out[x] = PaletteIndexAt(in, x, bit_count);
  }
  // Only the bits are taken over. The image keeps its own colour table, as the indexes have not
  // changed their meaning.
  image.bits = std::move(expanded->bits);
  image.info.header.bit_count = 8;
  return true;
}

bool ConvertTo24Bits(ImageData& image) {
  if (image.isTrueColor()) return true;
  auto converted = NewImageData(image.width(), image.height(), kTrueColorBits);
  if (!converted) return false;

  for (int y = 0; y < image.height(); ++y) LookUpRow(image, y, converted->row(y));
  image.bits = std::move(converted->bits);
  image.info.header.bit_count = kTrueColorBits;
  // The pixels now carry their colours, so the header must no longer count table entries.
  image.info.header.colors_used = 0;
  return true;
}

bool ConvertToGray(ImageData& image) {
  if (!ExpandToEightBits(image)) return false;
  const int width = image.width();

  if (image.isTrueColor()) {
    for (int y = 0; y < image.height(); ++y) {
      uint8_t* pixel = image.row(y);
      for (int x = 0; x < width; ++x, pixel += kTrueColorBytes) {
        pixel[0] = pixel[1] = pixel[2] = Luminance(pixel[0], pixel[1], pixel[2]);
      }
    }
    return true;
  }

  // The levels have to be read before SetGreyRampPalette overwrites the table. An index whose
  // entry is pure red becomes 255 * 30 / 100 = 76.
  std::array<uint8_t, 256> levels;
  std::ranges::transform(image.info.colors, levels.begin(), [](PaletteEntry entry) {
    return Luminance(entry.blue, entry.green, entry.red);
  });
  for (int y = 0; y < image.height(); ++y) {
    for (uint8_t& index : std::span(image.row(y), width)) index = levels[index];
  }
  SetGreyRampPalette(image);
  return true;
}

}  // namespace tolvex
