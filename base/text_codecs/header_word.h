// Encoded words in mail headers (RFC 2047), and the charset labels that go into them.
//
// Decoded text is in the ANSI code page, as every other header is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// The header with every encoded word decoded, Q words with '_' as a blank. Only white space
// between two words goes, and the bytes of neighbouring words in one charset are converted
// together, since mailers split a character between them. A word's text ends at its first NUL.
std::string DecodeHeaderWords(std::string_view header);

// The same for a list of addresses, where a decoded name that holds a comma or another special of
// RFC 5322 is put in quotes, so that it still reads as one name.
std::string DecodeAddressWords(std::string_view header);

// The bytes that the escape character and two hexadecimal digits, in either case, spell, as in
// "%C3%A9"; an escape without them stays as it is.
std::string HexEscapesDecoded(std::string_view text, char escape);

// The text as a quoted string of RFC 5322, with a backslash before each quote and backslash.
std::string QuotedString(std::string_view text);

// Text in a charset of MIME, such as "utf-8", in the ANSI code page. Bytes in a charset that the
// system does not know are kept as they are.
std::string CharsetToAnsi(std::string_view bytes, std::string_view charset);

// The bytes of ISO-2022-JP (RFC 1468), the charset of most Japanese mail, in Shift_JIS, which
// every Japanese system reads, and Windows 9x and Wine read where they lack ISO-2022-JP itself.
// Nothing for bytes that are not ISO-2022-JP, or that name a set that Shift_JIS lacks.
std::optional<std::string> Iso2022JpAsShiftJis(std::string_view bytes);

// The label under which receivers know the bytes of a Windows code page, such as GetACP() gives.
std::string_view CharsetForCodePage(unsigned code_page);

// The text as base64 words of at most 75 characters (RFC 2047, 2), or fewer when asked, none of
// which splits a two-byte character of the ANSI code page. No text, no words.
std::vector<std::string> EncodeHeaderWords(std::string_view text, std::string_view charset,
                                           size_t max_length = 75);

}  // namespace tolvex
