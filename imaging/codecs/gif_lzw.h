// The LZW coding of a GIF image's pixels.
//
// A code that makes no sense spoils only its row, whose other pixels stay zero; the next row goes
// on with the next code.
#pragma once

#include "imaging/codecs/gif_file.h"

namespace tolvex {

// An 8-bit image with an empty table. Nothing when the size or the code size cannot be right.
std::optional<ImageData> GifDecodeImage(const GifImage& image);

}  // namespace tolvex
