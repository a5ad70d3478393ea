#include <doctest/doctest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "objects/app/window/flight.h"
#include "objects/app/window/fly_path.h"

namespace tolvex {
namespace {

constexpr PixelRect kWorkArea = {20, 30, 820, 630};
constexpr PixelRect kWindow = {100, 100, 200, 150};
constexpr PixelSize kSize = {100, 50};

// Steps every 10 ms, for a minute at most, and gives the time that the flight took.
uint32_t FlyToRest(DesktopToyState& flight) {
  uint32_t time_ms = 10;
  while (time_ms < 60000 && DesktopToyStep(flight, time_ms, kSize, kWorkArea)) time_ms += 10;
  return time_ms;
}

TEST_CASE("a flight without bounces ends at the first edge") {
  DesktopToyState flight = StartFlight({.speed = 300}, kWindow, 0);
  CHECK(FlyToRest(flight) == 2070);  // 620 pixels
  CHECK(PlaceInFlight(flight, kSize) == PixelPoint{720, 100});
}

TEST_CASE("a dropped window bounces and comes to rest at the bottom") {
  for (const int loss : {50, 100, 250}) {
    DesktopToyState flight = StartFlight({0, 0, 200, 90, loss, true}, kWindow, 0);
    const uint32_t time_ms = FlyToRest(flight);
    // The fall takes 2.19 s, and with half the energy lost all bounces together 10.6 s more.
    CHECK(time_ms > (loss == 50 ? 9000 : 2190));
    CHECK(time_ms < (loss == 50 ? 14000 : 2250));
    CHECK(PlaceInFlight(flight, kSize) == PixelPoint{100, 580});
  }
}

TEST_CASE("an edge turns one part of the velocity round, and a corner both") {
  DesktopToyState flight = {{700, 100, 0}, {300, 40, 0}, 0xFFFFFF00, 0.5, true};
  CHECK(DesktopToyStep(flight, 1000 - 0x100, kSize, kWorkArea));  // the clock has wrapped
  CHECK(flight.x.position == 770);
  CHECK(flight.x.velocity == -50);
  CHECK(flight.y.position == doctest::Approx(340));
  CHECK(flight.y.velocity == 20);

  flight = {{80, -100, 0}, {60, -40, 0}, 0, 0.5, true};
  CHECK(DesktopToyStep(flight, 1000, kSize, kWorkArea));
  CHECK(PlaceInFlight(flight, kSize) == PixelPoint{20, 30});
  CHECK(flight.x.velocity == 50);
  CHECK(flight.y.velocity == 20);
}

TEST_CASE("following the cursor goes a pixel at a time, between 0 and the work area's far edges") {
  CHECK(StepTowardsCursor(kWindow, {500, 0}, kWorkArea) == PixelPoint{101, 99});
  CHECK(StepTowardsCursor(kWindow, {150, 125}, kWorkArea) == PixelPoint{100, 100});
  CHECK(StepTowardsCursor({0, 580, 100, 630}, {0, 700}, kWorkArea) == PixelPoint{0, 580});
}

TEST_CASE("a window flies into a corner from just outside the work area") {
  struct Case {
    FlyCorner corner;
    FlyDirection direction;
    PixelPoint outside;
    PixelPoint inside;
  };
  for (const Case& c : {
           Case{FlyCorner::kBottomRight, FlyDirection::kHorizontal, {820, 580}, {720, 580}},
           Case{FlyCorner::kTopRight, FlyDirection::kVertical, {720, -20}, {720, 30}},
           Case{FlyCorner::kTopLeft, FlyDirection::kHorizontal, {-80, 30}, {20, 30}},
           Case{FlyCorner::kBottomLeft, FlyDirection::kDiagonal, {-80, 630}, {20, 580}},
       }) {
    const FlyPath path = FlyPathOf(kWorkArea, kSize, c.corner, c.direction);
    CHECK(path.outside == c.outside);
    CHECK(path.inside == c.inside);
  }
}

TEST_CASE("a window slides along the line, a pixel at a time") {
  using Path = std::vector<PixelPoint>;
  CHECK(SlidePath({5, 5}, {5, 5}).empty());
  CHECK(SlidePath({5, 5}, {5, 3}) == Path{{5, 4}, {5, 3}});
  CHECK(SlidePath({0, 0}, {-3, 7}) == Path{{-1, 2}, {-2, 4}, {-3, 7}});
  // Ends beyond any screen are brought in first, so that no slide takes for ever.
  CHECK(SlidePath({0, 0}, {INT_MAX, 0}).size() == 1u << 20);
}

}  // namespace
}  // namespace tolvex
