// Quoted-printable (RFC 2045). Decoding what was encoded gives the text back, byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// The text's own line ends pass through, and no line is longer than 76 characters. A text that
// does not end in a line end gets a soft line break, "=" CR LF, at its end.
std::string QuotedPrintableEncodeText(std::string_view text);

// Never fails: a '=' that starts neither an upper-case escape nor a soft line break stays as it is.
std::string QuotedPrintableDecode(std::string_view text);

}  // namespace tolvex
