#include "objects/app/window/window_measures.h"

#include <doctest/doctest.h>

#include <limits>

namespace tolvex {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

}  // namespace

TEST_CASE("a window given by its edges is placed at its top left with their distances") {
  const struct {
    PixelRect edges;
    WindowPlacement placement;
  } cases[] = {
      {{10, 20, 110, 70}, {10, 20, 100, 50}},
      {{-5, -5, 5, 5}, {-5, -5, 10, 10}},
      {{100, 100, 50, 60}, {100, 100, -50, -40}},  // the system decides what that means
      {{kLeast, 0, kMost, 1}, {kLeast, 0, kMost, 1}},
      {{kMost, kMost, kLeast, kLeast}, {kMost, kMost, kLeast, kLeast}},
      {{-1, 0, kMost, kMost}, {-1, 0, kMost, kMost}},
  };
  for (const auto& test : cases) {
    CAPTURE(test.edges.left);
    CAPTURE(test.edges.right);
    CHECK(PlacementOfEdges(test.edges) == test.placement);
  }
}

TEST_CASE("a window's left or top moves one edge, and its width or height the opposite one") {
  constexpr PixelRect kNow = {10, 20, 110, 70};
  const struct {
    PixelRect now;
    WindowMeasure measure;
    int value;
    WindowPlacement placement;
  } cases[] = {
      {kNow, WindowMeasure::kLeft, 30, {30, 20, 80, 50}},
      {kNow, WindowMeasure::kTop, 0, {10, 0, 100, 70}},
      {kNow, WindowMeasure::kWidth, 300, {10, 20, 300, 50}},
      {kNow, WindowMeasure::kHeight, 5, {10, 20, 100, 5}},
      {kNow, WindowMeasure::kLeft, kLeast, {kLeast, 20, kMost, 50}},
      {kNow, WindowMeasure::kTop, kMost, {10, kMost, 100, 70 - kMost}},
      {kNow, WindowMeasure::kWidth, kMost, {10, 20, kMost, 50}},
      {{1000, 0, 1010, 10}, WindowMeasure::kHeight, kLeast, {1000, 0, 10, kLeast}},
  };
  for (const auto& test : cases) {
    CAPTURE(static_cast<int>(test.measure));
    CAPTURE(test.value);
    CHECK(PlacementWithMeasure(test.now, test.measure, test.value) == test.placement);
  }
}

}  // namespace tolvex
