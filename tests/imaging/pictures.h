// Small images written out as numbers, top row first: indexes, or 0xRRGGBB at 24 bits.
#pragma once

#include <doctest/doctest.h>

#include "base/format.h"
#include "imaging/image_data.h"

namespace tolvex {

struct Rows : std::vector<std::vector<uint32_t>> {
  using vector::vector;

  // Doctest finds this by argument lookup and so prints a failed comparison in hexadecimal, with a
  // slash after each row.
  friend doctest::String toString(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
      for (const uint32_t pixel : row) text += Format("%X ", pixel);
      text += "/ ";
    }
    return text.c_str();
  }
};

inline ImageData Picture(int bit_count, const Rows& rows) {
  // The first row sets the width, so there must be one, and no later row may be longer.
  ImageData image = NewImageData(rows[0].size(), rows.size(), bit_count).value();
  for (int y = 0; y < image.height(); ++y) {
    for (int bit = 0; const uint32_t pixel : rows[y]) {
      uint8_t* const out = image.rowFromTop(y) + bit / 8;
      // At 24 bits the low byte goes first, so 0xRRGGBB is stored as blue, green, red. Below that
      // the leftmost pixel takes the high bits: at 4 bits the second pixel has bit 4 and the shift
      // 8 - 4 - 4 = 0, the low half of the byte.
      if (bit_count == 24) {
        for (const int i : {0, 1, 2}) out[i] = static_cast<uint8_t>(pixel >> 8 * i);
      } else {
        *out |= pixel << (8 - bit_count - bit % 8);
      }
      bit += bit_count;
    }
  }
  return image;
}

// No rows for no image.
inline Rows RowsOf(const std::optional<ImageData>& image) {
  Rows rows;
  if (!image) return rows;
  CHECK(image->bits.size() == image->stride() * image->height());
  for (int y = 0; y < image->height(); ++y) {
    const uint8_t* const in = image->rowFromTop(y);
    auto& row = rows.emplace_back();
    for (int x = 0; x < image->width(); ++x) {
      row.push_back(image->isTrueColor() ? in[3 * x] | in[3 * x + 1] << 8 | in[3 * x + 2] << 16
                                         : PaletteIndexAt(in, x, image->bitCount()));
    }
  }
  return rows;
}

}  // namespace tolvex
