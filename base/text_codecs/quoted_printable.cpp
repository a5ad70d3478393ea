#include "base/text_codecs/quoted_printable.h"

#include <cstdint>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kSoftBreak = "=\r\n";
constexpr std::string_view kBareSoftBreak = "=\n";

// One more escape and the '=' of the soft break still fit into 76 columns.
constexpr size_t kLastOpenColumn = 72;

bool NeedsEscape(uint8_t c) {
  return c == '=' || c >= 0x7F || (c < ' ' && c != '\t' && c != '\r');
}

bool IsQpHexDigit(char c) {
  return kHexDigits.find(c) != std::string_view::npos;
}

}  // namespace

std::string QuotedPrintableEncodeText(std::string_view text) {
  std::string encoded;
  size_t column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = text[i];
    if (c == '\n') {
      // A mail server may strip white space from the end of a line.
      if (encoded.ends_with(' ') || encoded.ends_with('\t')) encoded += kBareSoftBreak;
      encoded += '\n';
      column = 0;
      continue;
    }
    if (NeedsEscape(c)) {
      encoded += {'=', kHexDigits[c >> 4], kHexDigits[c & 15]};
      column += 3;
    } else {
      encoded += text[i];
      column += 1;
    }
    if (column > kLastOpenColumn && !text.substr(i).starts_with("\r\n")) {
      encoded += kSoftBreak;
      column = 0;
    }
  }
  if (column > 0) encoded += kSoftBreak;
  return encoded;
}

std::string QuotedPrintableDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  while (!text.empty() && text != "=") {
    size_t consumed = 1;
    if (text[0] != '=') {
      decoded += text[0];
    } else if (text.starts_with(kSoftBreak)) {
      consumed = kSoftBreak.size();
    } else if (text.starts_with(kBareSoftBreak)) {
      consumed = kBareSoftBreak.size();
    } else if (text.size() > 2 && IsQpHexDigit(text[1]) && IsQpHexDigit(text[2])) {
      decoded += static_cast<char>(DigitValue(text[1]) * 16 + DigitValue(text[2]));
      consumed = 3;
    } else {
      consumed = text.size() == 2 ? 2 : 1;  // an escape that was cut short stays whole
      decoded += text.substr(0, consumed);
    }
    text.remove_prefix(consumed);
  }
  return decoded;
}

}  // namespace tolvex
