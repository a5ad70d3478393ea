// What a movie file says about itself, read without playing it.
//
// The file is read as a stream and only as far as needed, so no length that it declares decides how
// much is allocated. Where a movie is cut short, the missing bytes count as zeros.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/file.h"

namespace tolvex {

struct SwfHeader {
  static constexpr int32_t kNoBackground = -1;

  // The frame rectangle, in pixels.
  int32_t x_min = 0;
  int32_t y_min = 0;
  int32_t x_max = 0;
  int32_t y_max = 0;
  uint16_t rate = 0;  // whole frames per second
  uint16_t frame_count = 0;
  int32_t background = kNoBackground;  // 0xRRGGBB
  int32_t version = 0;
  int32_t declared_length = 0;  // of the file as it is without compression

  int32_t width() const { return x_max - x_min; }
  int32_t height() const { return y_max - y_min; }

  bool operator==(const SwfHeader&) const = default;
};

class SwfHeaderReader {
 public:
  SwfHeaderReader() = default;
  explicit SwfHeaderReader(UniqueFile file) : file_(std::move(file)) {}

  bool Open(const std::string& path);

  // Nothing when no file is open or it is not a plain or compressed SWF file.
  std::optional<SwfHeader> ReadHeader();

 private:
  UniqueFile file_;
};

}  // namespace tolvex
