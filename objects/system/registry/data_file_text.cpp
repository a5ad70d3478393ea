/*
 * Turns numbers and strings into texts that fit on one line of an INI file, and puts a string
 * together again from its line and its base64 copy.
 */
#include "objects/system/registry/data_file_text.h"

#include <cstdlib>

#include "base/format.h"
#include "base/text_codecs/base64.h"

namespace tolvex {
namespace {

using namespace std::string_view_literals;

// These would end a line of the file, and let the rest of a text pass for keys and sections.
constexpr std::string_view kLineBreakers = "\r\n\x1A\0"sv;

std::string QuotedIfNeeded(std::string_view text) {
  // The bytes are compared unsigned, since as signed characters those from 0x80 up would be
  // negative and pass for blanks.
  const auto is_at_risk = [](uint8_t c) { return c <= ' ' || c == '"' || c == '\''; };
  const bool needed = !text.empty() && (is_at_risk(text.front()) || is_at_risk(text.back()));
  return needed ? '"' + std::string(text) + '"' : std::string(text);
}

}  // namespace

// 0.1 stays "0.1", while 1/3 takes 16 digits. The limit also ends the loop for a NaN, which equals
// nothing.
std::string DataNumberText(double number) {
  constexpr int kAlwaysEnough = 17;
  for (int digits = 6;; ++digits) {
    std::string text = Format("%.*g", digits, number);
    if (digits == kAlwaysEnough || std::strtod(text.c_str(), nullptr) == number) return text;
  }
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of(kLineBreakers));
}

DataTexts DataTextsOf(std::string_view text) {
  const std::string_view line = FirstLine(text);
  DataTexts texts = {QuotedIfNeeded(line)};
  if (line != text) texts.whole = Base64Encode(AsBytes(text));
  return texts;
}

std::string DataTextOf(std::string_view line, std::string_view whole_base64) {
  const Bytes decoded = Base64Decode(whole_base64);
  const std::string_view whole = AsText(decoded);
  // Without a base64 text the whole is empty, and the line is what comes back.
  return std::string(FirstLine(whole) == line ? whole : line);
}

}  // namespace tolvex
