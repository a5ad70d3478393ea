/*
 * Compares the generator with two known values, first directly and then through Math.random in two
 * engines. The values are hexadecimal floating-point literals, which are exact, so plain equality
 * is right.
 */
#include "engine/runtime/random48.h"

#include <doctest/doctest.h>

#include "tests/engine/runtime/test_engine.h"

namespace tolvex {

constexpr uint32_t kSeed = 0xFEDCBA98;
constexpr double kFirstOfSeed = 0x1.a6f6cb28a2020p-1;
constexpr double kSecondOfSeed = 0x1.819817b2c6f00p-1;

TEST_CASE("the generator gives the sequence of the C library's drand48") {
  Random48 generator(kSeed);
  CHECK(generator.next() == kFirstOfSeed);
  CHECK(generator.next() == kSecondOfSeed);
}

TEST_CASE("each engine's Math.random draws from a sequence of its own") {
  TestEngine first, second;
  first.ctx.random = second.ctx.random = Random48(kSeed);
  const auto draw = [](TestEngine& test) {
    test.run("Math.random();");
    REQUIRE(test.ctx.return_cell.isDouble());
    return test.ctx.return_cell.number;
  };
  CHECK(draw(first) == kFirstOfSeed);
  // Both engines start from the same seed. If they shared a generator, this draw would already
  // give the second value.
  CHECK(draw(second) == kFirstOfSeed);
  CHECK(draw(first) == kSecondOfSeed);
}

}  // namespace tolvex
