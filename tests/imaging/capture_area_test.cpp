#include "imaging/capture_area.h"

#include <doctest/doctest.h>

#include <limits>

namespace tolvex {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

}  // namespace

TEST_CASE("a capture's corners may come in any order") {
  CHECK(Normalized({10, 20, 30, 40}) == PixelRect{10, 20, 30, 40});
  CHECK(Normalized({30, 40, 10, 20}) == PixelRect{10, 20, 30, 40});
  CHECK(Normalized({30, 20, 10, 40}) == PixelRect{10, 20, 30, 40});
  CHECK(Normalized({kMost, 0, kLeast, 0}) == PixelRect{kLeast, 0, kMost, 0});
}

TEST_CASE("two rectangles meet where they share a pixel") {
  constexpr PixelRect kScreen = {0, 0, 640, 480};
  const struct {
    PixelRect area;
    bool meets;
  } cases[] = {
      {{10, 10, 20, 20}, true},     {{-10, -10, 1, 1}, true},
      {{639, 479, 700, 500}, true}, {{640, 0, 700, 480}, false},
      {{-10, 0, 0, 480}, false},    {{0, 480, 640, 500}, false},
      {{5, 5, 5, 100}, false},      {{kLeast, kLeast, kMost, kMost}, true},
  };
  for (const auto& test : cases) {
    CAPTURE(test.area.left);
    CHECK(Meets(test.area, kScreen) == test.meets);
    CHECK(Meets(kScreen, test.area) == test.meets);
  }
}

TEST_CASE("the movie is drawn with the area's corner as its origin, while that fits an int") {
  constexpr PixelRect kMovie = {0, 0, 640, 480};
  const struct {
    PixelRect area;
    std::optional<PixelRect> movie;
  } cases[] = {
      {{0, 0, 640, 480}, PixelRect{0, 0, 640, 480}},
      {{100, 50, 200, 150}, PixelRect{-100, -50, 540, 430}},
      {{-20, -10, 10, 10}, PixelRect{20, 10, 660, 490}},
      {{700, 0, 800, 100}, std::nullopt},   // beside the movie
      {{kLeast, 0, 10, 10}, std::nullopt},  // the right edge is 2^31 + 640 away
      {{-kMost + 640, 0, 10, 10}, PixelRect{kMost - 640, 0, kMost, 480}},
      {{kLeast + 1, kLeast + 1, 1, 1}, std::nullopt},
  };
  for (const auto& test : cases) {
    CAPTURE(test.area.left);
    CHECK(MovieInArea(test.area, kMovie) == test.movie);
  }
}

}  // namespace tolvex
