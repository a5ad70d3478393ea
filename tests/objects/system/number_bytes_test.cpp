/*
 * Checks how numbers and UTF-16 texts become bytes and are read from them again, lowest byte
 * first. Expected bytes are written as hex digits, which the local Hex turns into Bytes.
 */
#include "objects/system/number_bytes.h"

#include <doctest/doctest.h>

#include <cmath>
#include <limits>

namespace tolvex {
namespace {

// Takes the digits in pairs and ignores a last one without a partner; an empty text gives no
// bytes.
Bytes Hex(std::string_view hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

}  // namespace

// The bytes are those of Python's struct.pack("<f") and ("<d").
TEST_CASE("numbers are written as little-endian floats and doubles") {
  const struct {
    double number;
    const char* float_bytes;
    const char* double_bytes;
  } cases[] = {
      {0.1, "cdcccc3d", "9a9999999999b93f"},   {-2.5, "000020c0", "00000000000004c0"},
      {-0.0, "00000080", "0000000000000080"},  {3.4028235e38, "ffff7f7f", "f8af4de5ffffef47"},
      {1e-46, "00000000", "61552c24ce446236"},  // below the smallest float
      {1e39, "0000807f", "1d4a9cf487820748"},   // above the largest, which rounds to infinity
  };
  for (const auto& test : cases) {
    CAPTURE(test.number);
    // The buffers are new for each case, because the functions add to what is already there.
    Bytes as_float, as_double;
    AppendFloat(as_float, test.number);
    AppendDouble(as_double, test.number);
    CHECK(as_float == Hex(test.float_bytes));
    CHECK(as_double == Hex(test.double_bytes));
  }
}

TEST_CASE("a number is read from the bytes it begins with, and missing bytes are zeros") {
  CHECK(NumberOfBytes<int32_t>(Hex("feffffff")) == -2);
  CHECK(NumberOfBytes<int32_t>(Hex("feffffff01")) == -2);
  // The three missing bytes count as the high ones, so 0xFF is 255 and not -1. With all its bytes
  // present, 0x8000 below does fill the sign bit and gives -32768.
  CHECK(NumberOfBytes<int32_t>(Hex("ff")) == 255);
  CHECK(NumberOfBytes<int32_t>({}) == 0);
  CHECK(NumberOfBytes<int16_t>(Hex("0080")) == -32768);
  CHECK(NumberOfBytes<uint32_t>(Hex("ffffffff")) == 0xFFFFFFFF);
  CHECK(NumberOfBytes<double>(Hex("000000000000f03f")) == 1.0);
  CHECK(NumberOfBytes<uint64_t>(Hex("0000f03f")) == 0x3FF00000);  // the high half is missing
  CHECK(std::isinf(NumberOfBytes<float>(Hex("0000807f"))));
}

TEST_CASE("UTF-16 texts are units in little-endian order") {
  Bytes bytes;
  // The character beyond 16 bits takes two units, 0xD83D and 0xDE00, and a zero unit ends the
  // text. That makes five units, and the length is spelled out below because a plain literal would
  // stop at the zero.
  AppendUnicodeString(bytes, u"\u00e9\u20ac\U0001F600");
  CHECK(bytes == Hex("e900ac203dd800de0000"));  // Python's "é€😀".encode("utf-16-le"), and 0
  CHECK(UnitsOfBytes(bytes) == std::u16string(u"\u00e9\u20ac\U0001F600\0", 5));
  CHECK(UnitsOfBytes(Hex("41004200")) == u"AB");
  CHECK(UnitsOfBytes(Hex("410042")) == u"A");  // an odd byte is left out
  CHECK(UnitsOfBytes({}).empty());
}

}  // namespace tolvex
