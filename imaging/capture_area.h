// The rectangles of a capture of the screen or the movie, worked out before anything is drawn.
// Scripts give the corners, which may be any 32-bit numbers in any order.
#pragma once

#include <optional>

#include "base/pixel_geometry.h"

namespace tolvex {

// The same corners, with the left above the right and the top above the bottom.
PixelRect Normalized(PixelRect area);

// Whether two normalized rectangles share a pixel.
bool Meets(PixelRect a, PixelRect b);

// Where the whole movie is to be drawn for a picture of the normalized area: the movie's
// rectangle with the area's top left corner as its origin. Nothing when the two share no pixel, or
// when an edge lies further off than an int reaches.
std::optional<PixelRect> MovieInArea(PixelRect area, PixelRect movie);

}  // namespace tolvex
