/*
 * Checks that PrintBox adds a width and height to a corner, holding the right and bottom edges at
 * the limits of an int instead of letting them overflow.
 */
#include "objects/system/printer/print_box.h"

#include <doctest/doctest.h>

#include <limits>

namespace tolvex {

TEST_CASE("a print box runs from its corner by its width and height, as far as an int reaches") {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  const struct {
    int x, y, width, height;
    PixelRect box;
  } cases[] = {
      {100, 200, 300, 50, {100, 200, 400, 250}},
      {-10, -20, 5, 5, {-10, -20, -5, -15}},
      {100, 100, -30, -40, {100, 100, 70, 60}},  // the system decides what that means
      {kMost, 0, kMost, 1, {kMost, 0, kMost, 1}},
      {2'000'000'000, 0, 2'000'000'000, 10, {2'000'000'000, 0, kMost, 10}},
      {0, -2'000'000'000, 10, -2'000'000'000, {0, -2'000'000'000, 10, kLeast}},
      {kLeast, kLeast, kMost, kMost, {kLeast, kLeast, -1, -1}},
  };
  for (const auto& test : cases) {
    CAPTURE(test.x);
    CAPTURE(test.width);
    const PixelRect box = PrintBox(test.x, test.y, test.width, test.height);
    CHECK(box == test.box);
    // Its width and height can be taken without overflow.
    CHECK(int64_t{box.right} - box.left >= std::numeric_limits<int>::min());
    // The subtraction is done in 64 bits so that the check can't overflow itself. The last case
    // just reaches the limit: -1 - kLeast is kMost.
    CHECK(int64_t{box.right} - box.left <= kMost);
  }
}

}  // namespace tolvex
