// Operations that move pixels about. They leave a 1- or 4-bit image with 8 bits, and on false they
// leave the image as it was.
#pragma once

#include "imaging/image_data.h"

namespace tolvex {

// Left for right.
bool MirrorImage(ImageData& image);
// Top for bottom.
bool FlipImage(ImageData& image);

// A quarter turn clockwise.
bool RotateImage90(ImageData& image);
// A quarter turn counter-clockwise.
bool RotateImage270(ImageData& image);

// Each new pixel is a copy of an old one. False when a side is not positive.
bool ZoomImage(ImageData& image, int width, int height);

// Keeps as much of a rectangle as lies in the image; `top` counts from the top. False when the
// rectangle starts outside the image or is asked to be less than two pixels wide or high.
bool CropImage(ImageData& image, int left, int top, int width, int height);

}  // namespace tolvex
