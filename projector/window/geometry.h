// Where the window goes and how large it is: numbers only.
#pragma once

#include <optional>
#include <vector>

#include "objects/host/options.h"
#include "objects/host/stage.h"

namespace tolvex {

struct WindowBox {
  PixelPoint origin;
  PixelSize size;
};

// The window's place by the options. `natural` is the size that it takes for its movie.
WindowBox PlaceWindow(const SizeAndPositionOptions& options, PixelSize screen, PixelSize natural,
                      WindowBox current);

// The window size that gives the client area its ratio back after the user has resized it.
PixelSize KeepAspectRatio(PixelSize before, PixelSize after, PixelSize client, float ratio);

// Nothing for a value that is none of kScale....
std::optional<FlashScaleMode> FlashScaleModeOf(uint32_t scale_option);

}  // namespace tolvex
