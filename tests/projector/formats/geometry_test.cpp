#include "projector/window/geometry.h"

#include <doctest/doctest.h>

namespace tolvex {
namespace {

using Sides = std::array<int, 4>;

Sides Place(const SizeAndPositionOptions& options) {
  const auto [origin, size] = PlaceWindow(options, {1024, 768}, {301, 200}, {{1, 2}, {3, 4}});
  return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

}  // namespace

TEST_CASE("each alignment puts the window in its place") {
  const PixelPoint origins[] = {{0, 0},   {361, 0},   {723, 0},   {0, 284}, {361, 284}, {723, 284},
                                {0, 568}, {361, 568}, {723, 568}, {25, 10}, {256, 76}};
  for (uint32_t alignment = 0; const auto [x, y] : origins) {
    CHECK(Place({.alignment = alignment++, .left = 25, .top = 10}) ==
          Sides{x, y, x + 301, y + 200});
  }
  CHECK(Place({.alignment = 11}) == Sides{1, 2, 4, 6});
}

TEST_CASE("the size mode decides the size") {
  CHECK(Place({kSizePercentage, 0, 50, kAlignScreenCenter}) == Sides{256, 192, 768, 576});
  CHECK(Place({kSizeCustom, 2000, 100, kAlignScreenCenter}) == Sides{-488, 334, 1512, 434});
  CHECK(Place({kSizeFullScreen, 0, 0, 11}) == Sides{0, 0, 1024, 768});
}

TEST_CASE("keeping the ratio corrects the side that was not dragged, and leaves a move alone") {
  const PixelSize before{158, 127};  // around a client area of 150 by 100
  CHECK(KeepAspectRatio(before, {158, 227}, {150, 200}, 1.5f).width == 308);
  CHECK(KeepAspectRatio(before, {308, 127}, {300, 100}, 1.5f).height == 227);
  CHECK(KeepAspectRatio(before, before, {150, 100}, 1.499f).width == 158);
}

}  // namespace tolvex
