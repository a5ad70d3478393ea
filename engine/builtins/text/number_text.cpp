/*
 * Turns numbers into text, either plainly through IntegerText and DoubleText or by a printf-like
 * format through FormatNumber. FormatNumber consumes its format from the front: TakeConversion and
 * its helpers shorten the view they are given as they read, so their order must follow the order
 * of the parts in a conversion. Convert then picks the argument type that suits the conversion and
 * prints it. A format that cannot be honoured gives nullopt, which leaves the choice of another
 * text to the caller.
 */
#include "engine/builtins/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/ascii.h"
#include "base/format.h"
#include "engine/builtins/text/units.h"
#include "engine/runtime/number_scan.h"

namespace tolvex {
namespace {

using Numeric = std::variant<int64_t, double>;

// Applied to the whole output in FormatNumber, not to each conversion.
constexpr size_t kLongestFormatted = 255;
// Both are far beyond what survives the cut, and keep a format from asking for gigabytes.
constexpr int kLargestWidth = 4096;
constexpr int kLargestPrecision = 1024;

// What follows a percent sign: flags, width, precision, size and type.
struct Conversion {
  std::string flags;
  int width = 0;
  int precision = -1;  // to printf, a negative one is none
  int bits = 32;
  char16_t type = 0;
};

// Capping after every digit keeps the int from overflowing, while the remaining digits are still
// consumed. With a limit of 4096, "99999" goes 9, 99, 999, 4096, 4096. No digits give 0, so "%.f"
// has precision 0.
int TakeCount(std::u16string_view& text, int largest) {
  int count = 0;
  for (; !text.empty() && DigitValue(text.front()) < 10; text.remove_prefix(1)) {
    count = std::min(count * 10 + DigitValue(text.front()), largest);
  }
  return count;
}

int TakeSize(std::u16string_view& text) {
  // Longer prefixes must come before their own beginnings. If "I" were tried first, "I64d" would
  // leave "64d" and the type would be read as 6.
  static constexpr std::pair<std::u16string_view, int> kSizes[] = {
      {u"I64", 64}, {u"ll", 64}, {u"I32", 32}, {u"I", 32}, {u"l", 32}, {u"L", 32}, {u"h", 16}};
  for (const auto& [prefix, bits] : kSizes) {
    if (TakePrefix(text, prefix)) return bits;
  }
  return 32;
}

Conversion TakeConversion(std::u16string_view& text) {
  Conversion conversion;
  for (; !text.empty() && IsAmong(text.front(), u"-+ #0"); text.remove_prefix(1)) {
    conversion.flags += static_cast<char>(text.front());
  }
  conversion.width = TakeCount(text, kLargestWidth);
  if (TakePrefix(text, u".")) conversion.precision = TakeCount(text, kLargestPrecision);
  conversion.bits = TakeSize(text);
  // A format that ends too early leaves the type 0, which Convert refuses.
  if (!text.empty()) conversion.type = TakeUnit(text);
  return conversion;
}

// The format that reaches the C library is made here, of parts that have been checked.
template <typename Value>
std::u16string Print(const Conversion& conversion, const char* size, Value value) {
  // Width and precision go in as arguments for the two stars. "%-5d" becomes "%-*.*lld" with 5 and
  // -1. The size must fit Value: "ll" for the long long types, empty for double.
  const std::string format = '%' + conversion.flags + "*.*" + size + char(conversion.type);
  const std::string text = Format(format.c_str(), conversion.width, conversion.precision, value);
  return {text.begin(), text.end()};
}

std::u16string PrintCharacter(const Conversion& conversion, char16_t unit) {
  // The width includes the character itself, hence the minus 1. Of the flags, the minus sign alone
  // matters here.
  const std::u16string padding(std::max(conversion.width - 1, 0), u' ');
  return conversion.flags.find('-') == std::string::npos ? padding + unit : unit + padding;
}

std::optional<std::u16string> Convert(const Conversion& conversion, Numeric number) {
  if (IsAmong(conversion.type, u"eEfgG")) {
    const double real = std::visit([](auto n) { return static_cast<double>(n); }, number);
    // The sign of a NaN is the processor's accident, and only some C libraries show it.
    return Print(conversion, "", std::isnan(real) ? std::fabs(real) : real);
  }
  const auto* real = std::get_if<double>(&number);
  const int64_t integer = real ? TruncateToInt64(*real) : std::get<int64_t>(number);
  const int unused_bits = 64 - conversion.bits;
  // Moving the wanted bits to the top drops the others, and shifting back extends the sign for d
  // and i or fills with zeros for the unsigned types. With 16 bits, 65535 prints as -1 by "%hd"
  // and as 65535 by "%hu".
  const unsigned long long top_aligned = static_cast<uint64_t>(integer) << unused_bits;
  if (IsAmong(conversion.type, u"di")) {
    return Print(conversion, "ll", static_cast<long long>(top_aligned) >> unused_bits);
  }
  if (IsAmong(conversion.type, u"ouxX")) return Print(conversion, "ll", top_aligned >> unused_bits);
  if (IsAmong(conversion.type, u"cC")) {
    return PrintCharacter(conversion, static_cast<char16_t>(integer));
  }
  return std::nullopt;
}

}  // namespace

// A radix outside 2 to 36 falls back to decimal. Decimal text is signed, but any other radix shows
// the 64 bits as unsigned, so -1 in radix 16 is sixteen f's. The buffer just holds the longest
// case, 64 binary digits, and needs no terminator.
std::string IntegerText(int64_t value, int64_t radix) {
  char text[64];
  if (radix == 10 || radix < 2 || radix > 36) {
    return {text, std::to_chars(text, std::end(text), value).ptr};
  }
  const auto bits = static_cast<uint64_t>(value);
  return {text, std::to_chars(text, std::end(text), bits, static_cast<int>(radix)).ptr};
}

// Six significant digits in the style of "%g": 1234567 gives "1.23457e+06". The longest texts,
// such as "-1.23457e-308", take 13 characters and fit the buffer.
std::string DoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  constexpr int kSignificantDigits = 6;
  char text[16];
  const auto general = std::chars_format::general;
  return {text, std::to_chars(text, std::end(text), value, general, kSignificantDigits).ptr};
}

std::optional<std::u16string> FormatNumber(std::u16string_view format, Numeric number) {
  std::u16string out;
  bool number_is_used = false;
  while (!format.empty()) {
    // Tested before the single percent sign, which would otherwise take the first half of the
    // pair.
    if (TakePrefix(format, u"%%")) {
      out += u'%';
    } else if (TakePrefix(format, u"%")) {
      const std::optional<std::u16string> text = Convert(TakeConversion(format), number);
      // There is one number to print, so a second conversion refuses the whole format. A format
      // with no conversion at all is accepted and gives its own text.
      if (!text || number_is_used) return std::nullopt;
      number_is_used = true;
      out += *text;
    } else {
      out += TakeUnit(format);
    }
  }
  return out.substr(0, kLongestFormatted);
}

}  // namespace tolvex
