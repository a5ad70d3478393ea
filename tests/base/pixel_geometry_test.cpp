/*
 * Checks the intersection and shifting of pixel rectangles, whose right and bottom edges are
 * exclusive, and the conversion of a double to an int pixel count that is defined for every input.
 */
#include "base/pixel_geometry.h"

#include <doctest/doctest.h>

#include <climits>
#include <cmath>

namespace tolvex {

TEST_CASE("two rectangles share what lies inside both, and nothing when they only touch") {
  const struct {
    PixelRect a, b, common;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},  // the right edge lies outside
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {}},
      {{-5, -5, 5, 5}, {-10, 0, 0, 10}, {-5, 0, 0, 5}},
  };
  // Both orders are tried because the result must not depend on which rectangle comes first. A
  // pair with nothing in common has to give exactly the default rectangle, not one with crossed
  // edges.
  for (const auto& [a, b, common] : cases) {
    CHECK(Intersection(a, b) == common);
    CHECK(Intersection(b, a) == common);
  }
  // The shift is x first, then y: 1 and 3 become 0 and 2, while 2 and 4 become 12 and 14.
  CHECK(Moved({1, 2, 3, 4}, -1, 10) == PixelRect{0, 12, 2, 14});
}

TEST_CASE("a length in pixels goes toward zero, and what no int holds to the nearest that does") {
  // A plain cast of NaN or of a value outside int's range is undefined behaviour in C++, hence the
  // rows for them.
  const struct {
    double value;
    int pixels;
  } cases[] = {
      {2.9, 2},         {-2.9, -2},          {0.0, 0},
      {NAN, 0},         {INFINITY, INT_MAX}, {-INFINITY, INT_MIN},
      {1e300, INT_MAX}, {-1e300, INT_MIN},   {2147483647.5, INT_MAX},
  };
  for (const auto& test : cases) {
    CAPTURE(test.value);
    CHECK(TruncateToPixels(test.value) == test.pixels);
  }
}

}  // namespace tolvex
