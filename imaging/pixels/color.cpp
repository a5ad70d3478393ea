/*
 * Changes colours in place, through one walk over everything that holds a colour in the image.
 * Adjustments that treat each channel alone first build a Curve of 256 results, and ApplyCurves
 * then only looks values up. Hue and saturation depend on all three channels together, so
 * AdjustHueSaturation converts each colour to Hsl and back instead.
 */
#include "imaging/pixels/color.h"

#include <algorithm>

namespace tolvex {
namespace {

// Factors are fixed-point numbers with this as their one.
constexpr int kUnit = 128;
constexpr int kMiddleGrey = 128;

int64_t PercentToFixed(int percent) {
  // 100 percent gives 128 and 150 gives 192. The product is taken in 64 bits, so no int percentage
  // overflows it.
  return int64_t{percent} * kUnit / 100;
}

// Calls change(blue, green, red) with references to each colour that the image holds.
void ForEachColor(ImageData& image, auto change) {
  // The table is empty at 24 bits, so an image has either its entries or its pixels changed, not
  // both. The whole table is walked, whatever colors_used says.
  for (PaletteEntry& entry : image.palette()) change(entry.blue, entry.green, entry.red);
  if (!image.isTrueColor()) return;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* pixel = image.row(y);
    for (int x = 0; x < width; ++x, pixel += kTrueColorBytes) change(pixel[0], pixel[1], pixel[2]);
  }
}

// The new value of a channel for each old one.
using Curve = std::array<uint8_t, 256>;

Curve MakeCurve(auto formula) {
  Curve curve;
  for (int64_t value = 0; uint8_t & result : curve) {
    // The formula works in 64 bits and is clamped before it is narrowed, so 250 + 10 gives 255 and
    // does not wrap to 4.
    result = static_cast<uint8_t>(std::clamp<int64_t>(formula(value++), 0, 255));
  }
  return curve;
}

bool ApplyCurves(ImageData& image, const Curve& blues, const Curve& greens, const Curve& reds) {
  ForEachColor(image, [&](uint8_t& blue, uint8_t& green, uint8_t& red) {
    blue = blues[blue];
    green = greens[green];
    red = reds[red];
  });
  return true;
}

bool ApplyToEveryChannel(ImageData& image, auto formula) {
  const Curve curve = MakeCurve(formula);
  return ApplyCurves(image, curve, curve, curve);
}

// Both have all their parts between 0 and 1, until an adjustment scales them.
struct Rgb {
  double red, green, blue;
};
struct Hsl {
  double hue, saturation, lightness;
};

Hsl RgbToHsl(const Rgb& color) {
  const auto& [red, green, blue] = color;
  const double max = std::max(red, std::max(green, blue));
  const double min = std::min(red, std::min(green, blue));
  const double lightness = (max + min) * 0.5;
  // Greys have no hue, and their spread of 0 must not reach the divisions below.
  if (max == min) return {0, 0, lightness};

  const double spread = max - min;
  const double saturation = lightness < 0.5 ? spread / (max + min) : spread / (2 - max - min);
  // The hue circle has six parts, with red at 0, green at 2 and blue at 4. A red with more blue
  // than green comes out negative: 1, 0, 0.5 gives -0.5, a hue of -1/12, which the return wraps to
  // 11/12.
  const double sixths = red == max     ? (green - blue) / spread
                        : green == max ? (blue - red) / spread + 2
                                       : (red - green) / spread + 4;
  const double hue = sixths * (1.0 / 6);
  return {hue < 0 ? hue + 1 : hue, saturation, lightness};
}

double HueToRgb(double low, double high, double hue) {
  if (hue < 0) hue += 1;
  if (hue > 1) hue -= 1;
  if (6 * hue < 1) return low + (high - low) * 6 * hue;
  if (2 * hue < 1) return high;
  if (3 * hue < 2) return low + (high - low) * (2.0 / 3 - hue) * 6;
  return low;
}

Rgb HslToRgb(const Hsl& color) {
  const auto& [hue, saturation, lightness] = color;
  if (saturation == 0) return {lightness, lightness, lightness};
  // Pure blue has hue 2/3, saturation 1 and lightness 0.5, so high is 1 and low is 0. The blue
  // channel then looks up 1/3 and gets high, while red and green get low.
  const double high = lightness <= 0.5 ? lightness * (1 + saturation)
                                       : lightness + saturation - lightness * saturation;
  const double low = 2 * lightness - high;
  return {HueToRgb(low, high, hue + 1.0 / 3), HueToRgb(low, high, hue),
          HueToRgb(low, high, hue - 1.0 / 3)};
}

uint8_t ToChannel(double value) {
  // Scaled saturation can push a part outside 0 to 1, so it is clamped before the cast, which cuts
  // off the fraction.
  return static_cast<uint8_t>(std::clamp(255 * value, 0.0, 255.0));
}

}  // namespace

bool AdjustRgb(ImageData& image, int red, int green, int blue) {
  const auto adding = [](int amount) {
    return MakeCurve([=](int64_t value) { return value == 0 ? 0 : value + amount; });
  };
  // The parameters come red first, but the curves go blue first, as the bytes are stored.
  return ApplyCurves(image, adding(blue), adding(green), adding(red));
}

bool AdjustBrightness(ImageData& image, int amount) {
  return ApplyToEveryChannel(image, [=](int64_t value) { return value + amount; });
}

bool ScaleBrightness(ImageData& image, float factor) {
  // A factor of 255 already takes the darkest value to the top.
  const int fixed = factor > 0 ? static_cast<int>(std::min(factor, 255.0f) * kUnit) : 0;
  return ApplyToEveryChannel(image, [=](int64_t value) { return fixed * value / kUnit; });
}

bool AdjustContrast(ImageData& image, int percent) {
  // At 150 percent the slope is 192: a value of 200 becomes 192 * 72 / 128 + 128 = 236, and 100
  // becomes 86.
  const int64_t slope = PercentToFixed(percent);
  return ApplyToEveryChannel(
      image, [=](int64_t value) { return slope * (value - kMiddleGrey) / kUnit + kMiddleGrey; });
}

bool AdjustHueSaturation(ImageData& image, int hue_percent, int saturation_percent) {
  // Going through fixed point rounds the percentage down to a step of 1/128: 33 becomes 42/128,
  // about 0.328.
  const double hue_factor = static_cast<double>(PercentToFixed(hue_percent)) / kUnit;
  const double saturation_factor = static_cast<double>(PercentToFixed(saturation_percent)) / kUnit;
  ForEachColor(image, [=](uint8_t& blue, uint8_t& green, uint8_t& red) {
    Hsl color = RgbToHsl({red / 255.0, green / 255.0, blue / 255.0});
    color.hue *= hue_factor;
    color.saturation *= saturation_factor;
    const Rgb adjusted = HslToRgb(color);
    blue = ToChannel(adjusted.blue);
    green = ToChannel(adjusted.green);
    red = ToChannel(adjusted.red);
  });
  return true;
}

bool InvertImage(ImageData& image) {
  // ForEachColor leaves an entry's fourth byte alone, so it is inverted here. Inverting twice then
  // restores the table exactly.
  for (PaletteEntry& entry : image.palette()) entry.reserved ^= 0xFF;
  return ApplyToEveryChannel(image, [](int64_t value) { return 255 - value; });
}

}  // namespace tolvex
