#include "engine/builtins/random48.h"

#include <doctest/doctest.h>

namespace tolvex {

TEST_CASE("the generator gives the sequence of the C library's drand48") {
  Random48 generator(0xFEDCBA98);
  CHECK(generator.next() == 0x1.a6f6cb28a2020p-1);
  CHECK(generator.next() == 0x1.819817b2c6f00p-1);
}

}  // namespace tolvex
