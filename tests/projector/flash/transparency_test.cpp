#include "objects/host/transparency.h"

#include <doctest/doctest.h>

#include <cmath>

namespace tolvex {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

TEST_CASE("alpha comes from the blue bytes, inside the area only") {
  // The bottom row first.
  std::vector<uint32_t> black = {0x123456,   0x123456, 0x123456, 0x123456,  //
                                 0xAA000000, 0x102030, 0x000040, 0x000050};
  const std::vector<uint32_t> white = {0x123456, 0x123456, 0x123456, 0x123456,  //
                                       kWhite,   0x102030, 0x0000C0, 0x000040};
  RecoverAlpha({{4, 2}, black, white}, {-5, -5, 9, 1});
  CHECK(black == std::vector<uint32_t>{0x123456, 0x123456, 0x123456, 0x123456,  //
                                       0, 0xFF102030, 0x7F000040, 0x10000050});
}

TEST_CASE("a pixel shows unless it is pure black on black and pure white on white") {
  std::vector<uint32_t> black = {1, 0, 0, 0xFF000000, 0, 0, 0, 0x010000};
  const std::vector<uint32_t> white = {kWhite, 0, kWhite, 0xFFFFFFFF, 0, kWhite, 0xFFFEFF, kWhite};
  const Renderings both = {{4, 2}, black, white};
  CHECK(VisibleRuns(both, {0, 0, 99, 99}) ==
        std::vector<PixelRect>{{0, 0, 1, 1}, {2, 0, 4, 1}, {0, 1, 2, 2}});
  CHECK(VisibleRuns(both, {2, 1, 4, 2}).empty());
}

TEST_CASE("a sprite's twips become pixels of the window") {
  const auto place = [](long mode, PixelSize window, TwipsRect sprite) {
    return PlaceOnStage(sprite, {400, 300}, PlaceStage(mode, {400, 300}, window));
  };
  CHECK(place(kFlashNoScale, {600, 500}, {0, 0, 2000, 2000}) == PixelRect{100, 100, 200, 200});
  CHECK(place(kFlashShowAll, {800, 300}, {0, 0, 8000, 6000}) == PixelRect{200, 0, 600, 300});
  CHECK(place(kFlashNoBorder, {800, 300}, {-15, 0, 15, 6000}) == PixelRect{-1, -150, 1, 450});
  const PixelRect wild = place(kFlashShowAll, {800, 300}, {-INFINITY, NAN, 1e300, INFINITY});
  CHECK(Intersection(wild, {0, 0, 800, 300}) == PixelRect{0, 0, 800, 300});
}

}  // namespace
}  // namespace tolvex
