// The two ways of writing text with percent signs: escape's, which spells out UTF-16 code units,
// and that of URIs, which spells out UTF-8 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// "%E9" for a unit below 256 and "%u263A" for the others.
std::u16string Escape(std::u16string_view text);

// A percent sign that begins neither form stands for itself.
std::u16string Unescape(std::u16string_view text);

// The characters that give a URI its structure.
constexpr std::u16string_view kUriReserved = u";/?:@&=+$,#";

// Leaves letters, digits, the marks -_.!~*'() and the `reserved` characters as they are. Gives
// nothing for a surrogate without its partner.
std::optional<std::u16string> UriEncode(std::u16string_view text, std::u16string_view reserved);

// Leaves the escapes of U+0000 and of the `reserved` characters as they are written. Gives nothing
// for a malformed escape or sequence.
std::optional<std::u16string> UriDecode(std::u16string_view text, std::u16string_view reserved);

}  // namespace tolvex
