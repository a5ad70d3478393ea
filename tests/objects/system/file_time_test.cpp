#include "objects/system/file_time.h"

#include <doctest/doctest.h>

#include <cmath>

namespace tolvex {

// The ticks and milliseconds of these instants are Python's datetime arithmetic, since 1601 and
// since 1970 in UTC.
TEST_CASE("a file time gives the millisecond that holds it") {
  const struct {
    uint64_t ticks;
    int64_t time_value;
  } cases[] = {
      {116'444'736'000'000'000, 0},                      // 1970-01-01
      {125'963'012'967'890'000, 951'827'696'789},        // 2000-02-29 12:34:56.789
      {125'963'012'967'899'999, 951'827'696'789},        // a fraction later
      {0, -11'644'473'600'000},                          // 1601-01-01
      {94'354'848'000'000'000, -2'208'988'800'000},      // 1900-01-01
      {116'444'735'999'999'999, -1},                     // the last tick of 1969
      {116'444'735'999'990'000, -1},                     // the last millisecond of 1969
      {9'223'372'036'854'775'807, 910'692'730'085'477},  // the largest that the system takes
      {UINT64_MAX, 1'833'029'933'770'955},               // and all bits set
  };
  for (const auto& test : cases) {
    CAPTURE(test.ticks);
    CHECK(TimeValueOfFileTime(test.ticks) == test.time_value);
  }
}

TEST_CASE("a time value gives its file time, when there is one") {
  const struct {
    double time_value;
    std::optional<uint64_t> ticks;
  } cases[] = {
      {0, 116'444'736'000'000'000},
      {951'827'696'789.9, 125'963'012'967'890'000},
      {-0.5, 116'444'736'000'000'000},  // toward zero, as a Date takes a number
      {-1, 116'444'735'999'990'000},
      {-11'644'473'600'000, 0},
      {-11'644'473'600'001, std::nullopt},  // before 1601
      {910'692'730'085'477, 9'223'372'036'854'770'000},
      {910'692'730'085'478, std::nullopt},  // past the largest file time
      {8.64e15, std::nullopt},
      {NAN, std::nullopt},
      {INFINITY, std::nullopt},
      {-INFINITY, std::nullopt},
  };
  for (const auto& test : cases) {
    CAPTURE(test.time_value);
    CHECK(FileTimeOfTimeValue(test.time_value) == test.ticks);
  }
}

}  // namespace tolvex
