// The drand48 generator of POSIX, which the C library of Windows lacks.
#pragma once

#include <cstdint>

namespace tolvex {

class Random48 {
 public:
  explicit Random48(uint32_t seed = 0) : state_(uint64_t{seed} << 16 | kSeedLowWord) {}

  // At least 0 and below 1.
  double next() {
    state_ = (state_ * kMultiplier + kAddend) % kModulus;
    return static_cast<double>(state_) / kModulus;
  }

 private:
  static constexpr uint64_t kModulus = uint64_t{1} << 48;
  static constexpr uint64_t kMultiplier = 0x5DEECE66D;
  static constexpr uint64_t kAddend = 0xB;
  static constexpr uint64_t kSeedLowWord = 0x330E;

  uint64_t state_;
};

}  // namespace tolvex
