#include "base/text_codecs/header_word.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/text_codecs/base64.h"
#include "base/text_codecs/quoted_printable.h"

namespace tolvex {

std::string DecodeHeaderWord(std::string_view header) {
  constexpr size_t kNone = std::string_view::npos;
  constexpr std::string_view kWordEnd = "?=";
  constexpr size_t kMarkerLength = 3;

  const size_t start = header.find("=?");
  if (start == kNone) return std::string(header);
  const std::string_view word = header.substr(start);
  const size_t quoted_marker = FindTextNoCase(word, "?Q?");
  const size_t marker = std::min(quoted_marker, FindTextNoCase(word, "?B?"));
  if (marker == kNone) return std::string(header);

  const std::string_view rest = word.substr(marker + kMarkerLength);
  const size_t end = rest.find(kWordEnd);
  const std::string_view encoded = rest.substr(0, end);
  const std::string decoded = marker == quoted_marker ? QuotedPrintableDecode(encoded)
                                                      : std::string(AsText(Base64Decode(encoded)));

  std::string result(header.substr(0, start));
  result += UpToNul(decoded);
  if (end != kNone) result += rest.substr(end + kWordEnd.size());
  return result;
}

std::string_view CharsetForCodePage(unsigned code_page) {
  constexpr std::pair<unsigned, std::string_view> kCharsets[] = {
      {932, "shift_jis"}, {936, "gb2312"},        {949, "ks_c_5601-1987"},
      {950, "big5"},      {1250, "windows-1250"}, {1251, "windows-1251"},
  };
  for (const auto& [number, label] : kCharsets) {
    if (number == code_page) return label;
  }
  return "iso-8859-1";
}

}  // namespace tolvex
