// Numbers from text, with the same results in every build.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvex {

struct ScannedNumber {
  bool is_integer;  // false when the digits are too many for `integer`
  int64_t integer;
  double number;
  size_t start;  // where the number begins, after the sign and any white space around it
  size_t end;    // just past the last digit
};

// The whole number at the start of the text, after any white space and sign; nothing without a
// digit. Radix 0 reads "0x" as hexadecimal, any other leading 0 as octal, and the rest as decimal.
std::optional<ScannedNumber> NumberScan(std::u16string_view text, int radix);

// The decimal number at the start of the text, which may have a fraction, and an exponent after
// either "e" or "d".
std::optional<double> ScanDecimal(std::u16string_view text);

// Toward zero. A double that has no such integer gives the smallest one, as the processor does.
constexpr int64_t TruncateToInt64(double value) {
  return value >= -0x1p63 && value < 0x1p63 ? static_cast<int64_t>(value) : INT64_MIN;
}

}  // namespace tolvex
