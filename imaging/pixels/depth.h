// Changes of an image's bit count. Each gives false, with the image unchanged, only when memory
// runs out.
#pragma once

#include "imaging/image_data.h"

namespace tolvex {

// Gives each pixel of a 1- or 4-bit image a byte of its own. Deeper images stay as they are.
bool ExpandToEightBits(ImageData& image);

bool ConvertTo24Bits(ImageData& image);

// A 24-bit image keeps its depth. Any other becomes 8 bits, with its grey levels as the indexes.
bool ConvertToGray(ImageData& image);

constexpr uint8_t Luminance(uint8_t blue, uint8_t green, uint8_t red) {
  return static_cast<uint8_t>((red * 30 + green * 59 + blue * 11) / 100);
}

}  // namespace tolvex
