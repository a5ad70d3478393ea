// Operations on colours, each of which is changed without regard to its neighbours. They work on
// the pixels of a 24-bit image and on the table of any other, so they need no memory and give true.
#pragma once

#include "imaging/image_data.h"

namespace tolvex {

// Adds to each channel, except where the channel is zero.
bool AdjustRgb(ImageData& image, int red, int green, int blue);

bool AdjustBrightness(ImageData& image, int amount);

// The factor counts in steps of 1/128. One below zero gives black.
bool ScaleBrightness(ImageData& image, float factor);

// Stretches the channels away from middle grey: 100 percent changes nothing.
bool AdjustContrast(ImageData& image, int percent);

// Multiplies hue and saturation: 100 and 100 percent change nothing but for rounding.
bool AdjustHueSaturation(ImageData& image, int hue_percent, int saturation_percent);

bool InvertImage(ImageData& image);

}  // namespace tolvex
