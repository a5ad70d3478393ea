// The items of a settings stream, which the movie list, the mask list, the appended archive and
// script menus are made of too. Integers are little-endian. A string is a 32-bit count of UTF-16
// units, its NUL included, and then those units; a count of 0 stands for no text at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.h"

namespace tolvex {

// What fits a field of MAX_PATH bytes.
inline constexpr size_t kMaxStreamText = 259;

// A string that the stream cuts off is read as far as it goes, and the reader is marked as failed.
std::optional<std::string> ReadStreamStringAlloc(ByteReader& stream);
std::string ReadStreamString(ByteReader& stream, size_t max_length = kMaxStreamText);

void WriteStreamString(Bytes& stream, std::optional<std::string_view> text);

}  // namespace tolvex
