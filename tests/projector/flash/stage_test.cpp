#include "objects/host/stage.h"

#include <doctest/doctest.h>

using namespace tolvex;

TEST_CASE("each scale mode places the movie in its own way") {
  const PixelSize movie{400, 300}, window{800, 300};
  CHECK(PlaceStage(kFlashShowAll, movie, window) == Stage{200, 0, 400, 300, 1, 1});
  CHECK(PlaceStage(kFlashNoBorder, movie, window) == Stage{0, -150, 800, 600, 2, 2});
  CHECK(PlaceStage(kFlashExactFit, movie, window) == Stage{0, 0, 800, 300, 2, 1});
  CHECK(PlaceStage(kFlashNoScale, movie, {601, 297}) == Stage{100, -1, 400, 300, 1, 1});
  CHECK(PlaceStage(7, movie, window) == PlaceStage(kFlashShowAll, movie, window));
}

TEST_CASE("a stage too large for an int does not overflow") {
  CHECK(PlaceStage(kFlashNoBorder, {50'000'000, 1}, {800, 600}).width == 0x7FFFFFFF);
}
