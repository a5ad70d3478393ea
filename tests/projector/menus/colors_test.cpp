#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "framework/color.h"
#include "projector/menus/hls.h"
#include "projector/menus/shadow.h"

using namespace tolvex;

TEST_CASE("Hue, lightness and saturation are scaled to bytes and rounded down") {
  const std::pair<uint32_t, Hls> cases[] = {
      {0x000000, {0, 0, 0}},      {0xFFFFFF, {0, 255, 0}},    {0xFF0000, {255, 127, 255}},
      {0xFFFF00, {42, 127, 255}}, {0x00FF00, {85, 127, 255}}, {0xFF00FF, {212, 127, 255}},
      {0xD4D0C8, {28, 206, 31}},  {0x0A246A, {158, 58, 211}}, {0xC81E78, {232, 115, 188}},
  };
  for (const auto& [rgb, hls] : cases) {
    const int hue = hls.hue;
    CAPTURE(hue);
    CHECK(RgbToHls(SwapRedAndBlue(rgb)) == hls);
  }
}

// The expected colours are those of Foley and van Dam's formulas, worked in exact fractions.
TEST_CASE("A tint moves lightness and saturation and keeps the hue") {
  const auto tint = [](uint32_t rgb, int lightness, int saturation) {
    return SwapRedAndBlue(HlsTransform(SwapRedAndBlue(rgb), lightness, saturation));
  };
  CHECK(tint(0xC0C0C0, 20, 0) == 0xCCCCCC);
  CHECK(tint(0xD4D0C8, 20, 0) == 0xDBD8D2);
  CHECK(tint(0xD4D0C8, -18, 0) == 0xB2AB9D);
  CHECK(tint(0x0A246A, 70, -57) == 0xADB9D8);
  CHECK(tint(0xC81E78, -27, 40) == 0x980D58);
  CHECK(tint(0x28A03C, 0, 0) == 0x28A03B);
}

TEST_CASE("The shadow deepens inwards, has rounded ends and covers no pixel twice") {
  std::vector<std::string> picture(14, std::string(14, '.'));
  for (const ShadowPixel& pixel : ShadowPixels(14, 14)) {
    char& place = picture.at(pixel.y).at(pixel.x);
    place = place == '.' ? '0' + pixel.depth : '!';
  }
  // clang-format off
  CHECK(picture == std::vector<std::string>{
      "..............",
      "..............",
      "..............",
      "..............",
      "..........00..",
      "..........110.",
      "..........2210",
      "..........3210",
      "..........3210",
      "..........3210",
      "....0123333210",
      "....0122222210",
      ".....01111111.",
      "......000000..",
  });
  // clang-format on
  CHECK(ShadeColor(0xC86400, 0) == 0xBA5D00);
  CHECK(ShadeColor(0x0064C8, 3) == 0x004E9C);
}
