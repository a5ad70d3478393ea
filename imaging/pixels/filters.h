// Operations that work out each pixel from its neighbours. They take 24-bit images only, and give
// false, with the image unchanged, for any other.
#pragma once

#include "imaging/image_data.h"

namespace tolvex {

enum class FilterKind { kBox, kGaussian, kSharpen };

// The pixels on the border lack a neighbour and keep their values.
bool FilterImage3x3(ImageData& image, FilterKind kind);

// A grey relief: how much brighter each pixel is than the one to its right, times the depth.
bool EmbossImage(ImageData& image, int depth);

}  // namespace tolvex
