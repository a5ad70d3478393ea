#include "projector/menus/hls.h"

#include <algorithm>

namespace tolvex {
namespace {

constexpr int kFull = 255;
constexpr int kSectors = 6;  // of 60 degrees each
constexpr int kCircle = kSectors * kFull;

// How much of a primary there is, from 0 to kFull, at an angle where kFull is one sector.
int Share(int angle) {
  angle = (angle + kCircle) % kCircle;
  return std::clamp(std::min(angle, 4 * kFull - angle), 0, kFull);
}

uint8_t Move(int value, int percent) {
  return percent > 0 ? value + (kFull - value) * percent / 100 : value * (100 + percent) / 100;
}

}  // namespace

Hls RgbToHls(uint32_t color) {
  const int red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
  const auto [least, most] = std::minmax({red, green, blue});
  const int sum = most + least, spread = most - least;
  Hls hls = {.lightness = static_cast<uint8_t>(sum / 2)};
  if (spread == 0) return hls;

  // One sector is `spread` wide.
  int angle = most == blue    ? 4 * spread + red - green
              : most == green ? 2 * spread + blue - red
                              : 6 * spread + green - blue;
  if (angle > kSectors * spread) angle -= kSectors * spread;
  hls.hue = kFull * angle / (kSectors * spread);
  hls.saturation = kFull * spread / std::min(sum, 2 * kFull - sum);
  return hls;
}

uint32_t HlsToRgb(Hls color) {
  // The strongest and the weakest channel, times kFull.
  const int reach = color.saturation * std::min<int>(color.lightness, kFull - color.lightness);
  const int most = color.lightness * kFull + reach, least = color.lightness * kFull - reach;
  const auto channel = [&](int sectors_ahead) -> uint32_t {
    const int share = Share(color.hue * kSectors + sectors_ahead * kFull);
    return (least * kFull + (most - least) * share) / (kFull * kFull);
  };
  return channel(2) | channel(0) << 8 | channel(-2) << 16;
}

uint32_t HlsTransform(uint32_t color, int lightness_percent, int saturation_percent) {
  const Hls hls = RgbToHls(color);
  return HlsToRgb(
      {hls.hue, Move(hls.lightness, lightness_percent), Move(hls.saturation, saturation_percent)});
}

}  // namespace tolvex
