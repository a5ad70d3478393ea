// Numbers as text, the same in every build.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolvex {

// Only radix 10 has a minus sign: the others show the two's complement. A radix outside 2 to 36
// counts as 10.
std::string IntegerText(int64_t value, int64_t radix);

// As "%g" prints it, but for "Infinity", "-Infinity" and "NaN".
std::string DoubleText(double value);

// printf for a format that a script supplies, with the sizes of 32-bit Windows: "%d" and "%ld" show
// 32 bits, "%I64d" and "%lld" all 64. The number is converted to the kind that the conversion
// takes, and the text is cut to 255 units. Gives nothing for a format that asks for more than one
// number.
std::optional<std::u16string> FormatNumber(std::u16string_view format,
                                           std::variant<int64_t, double> number);

}  // namespace tolvex
