#include "engine/runtime/number_scan.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr std::u16string_view kWhiteSpace =
    u" \t\n\v\f\r\x85\xA0\x1680\x2000\x2001\x2002\x2003\x2004\x2005\x2006\x2007\x2008\x2009\x200A"
    u"\x2028\x2029\x202F\x205F\x3000";

// Takes pieces off the front of a text.
class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : rest_(text) {}

  std::u16string_view rest() const { return rest_; }

  void skipWhiteSpace() { take(std::min(rest_.find_first_not_of(kWhiteSpace), rest_.size())); }

  bool skip(std::u16string_view prefix) {
    return rest_.starts_with(prefix) && !take(prefix.size()).empty();
  }

  // True for a minus.
  bool skipSign() { return !skip(u"+") && skip(u"-"); }

  std::u16string_view digits(int radix) {
    size_t count = 0;
    while (count < rest_.size() && DigitValue(rest_[count]) < radix) ++count;
    return take(count);
  }

 private:
  std::u16string_view take(size_t count) {
    const std::u16string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  std::u16string_view rest_;
};

std::optional<int64_t> DigitsToInteger(std::u16string_view digits, int radix) {
  int64_t value = 0;
  for (const char16_t digit : digits) {
    if (__builtin_mul_overflow(value, radix, &value) ||
        __builtin_add_overflow(value, DigitValue(digit), &value)) {
      return std::nullopt;
    }
  }
  return value;
}

// Keeps the leading 63 bits. Of the rest it only matters whether one is set, which breaks a tie, so
// that is noted in the lowest bit; converting to a double then rounds correctly.
double BinaryDigitsToDouble(std::u16string_view digits, int bits_per_digit) {
  uint64_t mantissa = 0;
  int exponent = 0;
  for (const char16_t digit : digits) {
    for (int position = bits_per_digit - 1; position >= 0; --position) {
      const unsigned bit = DigitValue(digit) >> position & 1;
      if (mantissa < uint64_t{1} << 62) {
        mantissa = mantissa << 1 | bit;
      } else {
        mantissa |= bit;
        exponent = std::min(exponent + 1, 2048);
      }
    }
  }
  return std::ldexp(static_cast<double>(mantissa), exponent);
}

double DigitsToDouble(std::u16string_view digits, unsigned radix) {
  if (radix == 10) return ScanDecimal(digits).value_or(0);
  if (std::has_single_bit(radix)) return BinaryDigitsToDouble(digits, std::countr_zero(radix));
  long double value = 0;
  for (const char16_t digit : digits) value = value * radix + DigitValue(digit);
  return static_cast<double>(value);
}

void AppendDigits(std::string& out, std::u16string_view digits) {
  out.append(digits.begin(), digits.end());
}

}  // namespace

std::optional<ScannedNumber> NumberScan(std::u16string_view text, int radix) {
  Scanner scanner(text);
  scanner.skipWhiteSpace();
  const int sign = scanner.skipSign() ? -1 : 1;
  scanner.skipWhiteSpace();
  const size_t start = text.size() - scanner.rest().size();

  if ((radix == 0 || radix == 16) && (scanner.skip(u"0x") || scanner.skip(u"0X"))) radix = 16;
  if (radix == 0) radix = scanner.rest().starts_with(u'0') ? 8 : 10;
  const std::u16string_view digits = scanner.digits(radix);
  if (digits.empty()) return std::nullopt;

  const size_t end = text.size() - scanner.rest().size();
  if (const auto integer = DigitsToInteger(digits, radix)) {
    return ScannedNumber{true, sign * *integer, sign * static_cast<double>(*integer), start, end};
  }
  return ScannedNumber{false, 0, sign * DigitsToDouble(digits, radix), start, end};
}

// The number is copied for strtod, which on its own would also take "inf", "nan" and hexadecimal.
std::optional<double> ScanDecimal(std::u16string_view text) {
  Scanner scanner(text);
  scanner.skipWhiteSpace();
  std::string number = scanner.skipSign() ? "-" : "";
  const std::u16string_view whole = scanner.digits(10);
  const std::u16string_view fraction = scanner.skip(u".") ? scanner.digits(10) : u"";
  if (whole.empty() && fraction.empty()) return std::nullopt;
  AppendDigits(number, whole);
  number += '.';
  AppendDigits(number, fraction);

  if (scanner.skip(u"e") || scanner.skip(u"E") || scanner.skip(u"d") || scanner.skip(u"D")) {
    number += scanner.skipSign() ? "e-" : "e";
    AppendDigits(number, scanner.digits(10));
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace tolvex
