/*
 * Works out window positions and sizes in whole pixels without touching a window. PlaceWindow gets
 * a size from WindowSize and then an origin from the alignment, KeepAspectRatio corrects a size
 * after a resize, and FlashScaleModeOf maps the scale option to the control's own value.
 */
#include "projector/window/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace tolvex {
namespace {

constexpr int kGridSize = 3;

// Far beyond any screen, and small enough for any sum of such numbers to fit an int.
constexpr int kCoordinateLimit = 1 << 20;

// Clamped before the cast, because converting a double that an int cannot hold is undefined. A
// ratio near zero can produce one.
int Truncate(double pixels) {
  return static_cast<int>(std::clamp<double>(pixels, -kCoordinateLimit, kCoordinateLimit));
}

int Percent(int whole, int percentage) {
  return whole * percentage / 100;
}

PixelSize WindowSize(const SizeAndPositionOptions& options, PixelSize screen, PixelSize natural) {
  switch (options.size_mode) {
    case kSizeOfMovie:
    case kSizeMaximized:
      return natural;
    case kSizeCustom:
      return {options.width, options.height_or_percentage};
    case kSizePercentage:
      return {Percent(screen.width, options.height_or_percentage),
              Percent(screen.height, options.height_or_percentage)};
    // Full screen never gets here, since PlaceWindow answers it first. An unknown mode gives 0 by
    // 0.
    default:
      return {};
  }
}

}  // namespace

WindowBox PlaceWindow(const SizeAndPositionOptions& options, PixelSize screen, PixelSize natural,
                      WindowBox current) {
  if (options.size_mode == kSizeFullScreen) return {{0, 0}, screen};
  // Such an alignment names no place, so even the size options are ignored.
  if (options.alignment > kAlignRelative) return current;

  const PixelSize size = WindowSize(options, screen, natural);
  if (options.alignment == kAlignAbsolute) {
    // A script may name a place left of the screen or above it.
    return {{static_cast<int16_t>(options.left), static_cast<int16_t>(options.top)}, size};
  }
  if (options.alignment == kAlignRelative) {
    return {{Percent(screen.width, options.left), Percent(screen.height, options.top)}, size};
  }
  // The other alignments number the cells of a 3 by 3 grid row by row. 5 gives column 2 and row 1:
  // an 800 wide window on a 1024 wide screen starts at 224 * 2 / 2 = 224, its right edge on the
  // screen's, and is centred vertically.
  const int column = options.alignment % kGridSize;
  const int row = options.alignment / kGridSize;
  return {{(screen.width - size.width) * column / 2, (screen.height - size.height) * row / 2},
          size};
}

// An unchanged width means that the height was dragged, so the width follows; otherwise the height
// does. Subtracting `client` from `after` leaves the borders: 410 wide with a client of 400 by 300
// and a ratio of 1.5 becomes 10 + 450 = 460.
PixelSize KeepAspectRatio(PixelSize before, PixelSize after, PixelSize client, float ratio) {
  if (after.width == before.width) {
    // After a mere move, rounding would shave a pixel off the window each time.
    if (after.height == before.height) return after;
    return {after.width - client.width + Truncate(client.height * ratio), after.height};
  }
  return {after.width, after.height - client.height + Truncate(client.width / ratio)};
}

std::optional<FlashScaleMode> FlashScaleModeOf(uint32_t scale_option) {
  switch (scale_option) {
    case kScaleShowAll:
      return kFlashShowAll;
    case kScaleNoBorder:
      return kFlashNoBorder;
    case kScaleExactFit:
      return kFlashExactFit;
    case kScaleActualSize:
      return kFlashNoScale;
    default:
      return std::nullopt;
  }
}

}  // namespace tolvex
