#include "objects/system/mci/mci_time.h"

#include <doctest/doctest.h>

namespace tolvex {

// By hand from the system's macros: MCI_MAKE_TMSF(t, m, s, f) is t | m << 8 | s << 16 | f << 24,
// each cast to a byte first, and MCI_TMSF_FRAME(time) is its highest byte.
TEST_CASE("a packed time holds a field in each byte, the largest unit lowest") {
  const auto tmsf = [](int32_t t, int32_t m, int32_t s, int32_t f) {
    return WithTimeField(WithTimeField(WithTimeField(WithTimeField(0, 0, t), 1, m), 2, s), 3, f);
  };
  CHECK(tmsf(1, 2, 3, 4) == 0x04030201);
  CHECK(tmsf(255, 0, 0, 255) == static_cast<int32_t>(0xFF0000FF));
  CHECK(tmsf(300, 2, 3, 4) == 0x0403022C);  // 300 keeps to its byte, and the minutes stay 2
  CHECK(tmsf(-1, 0, 0, 0) == 0xFF);
  for (int index = 0; index < 4; ++index) CHECK(TimeFieldOf(0x04030201, index) == index + 1);
  CHECK(TimeFieldOf(static_cast<int32_t>(0xFF0000FF), 3) == 255);
  CHECK(TimeFieldOf(-1, 2) == 255);
}

}  // namespace tolvex
