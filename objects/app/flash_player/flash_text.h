// What the text of a movie's variable means to a script, and the buckets by whose order bound
// variables travel to and from the movie.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace tolvex {

// The text itself, a boolean, an integer or a double.
using FlashTextValue = std::variant<std::monostate, bool, int64_t, double>;

// Exactly "true" or "false" is a boolean. A decimal integer that a 64-bit integer holds, with
// blanks before it and a sign, is an integer (the empty text is 0), and else a decimal number whose
// text is all a number's is a double. Every other text stays a text: "NaN", "Infinity" and "0xFF"
// among them, and one with blanks after it.
FlashTextValue ParseFlashText(std::u16string_view text);

inline constexpr uint32_t kBindingBuckets = 17;

// The bucket of a bound name, already in lower case.
uint32_t BindingBucket(std::u16string_view lowered);

}  // namespace tolvex
