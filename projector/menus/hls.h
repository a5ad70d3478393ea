// Colours as hue, lightness and saturation, from which menus derive their tints of the system's
// colours. The arithmetic is exact, and every result is rounded down.
#pragma once

#include <cstdint>

namespace tolvex {

// Each runs from 0 to 255, which for the hue is once around the circle from red.
struct Hls {
  uint8_t hue = 0;
  uint8_t lightness = 0;
  uint8_t saturation = 0;

  bool operator==(const Hls&) const = default;
};

// Colours are 0x00BBGGRR.
Hls RgbToHls(uint32_t color);
uint32_t HlsToRgb(Hls color);

// A positive percentage goes that part of the way to 255, and a negative one of the way to 0.
uint32_t HlsTransform(uint32_t color, int lightness_percent, int saturation_percent);

}  // namespace tolvex
