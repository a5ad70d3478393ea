#include "base/text_codecs/header_word.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/ascii.h"
#include "base/bytes.h"
#include "base/code_page.h"
#include "base/text_codecs/base64.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kWordStart = "=?";
constexpr std::string_view kWordEnd = "?=";
constexpr size_t kMaxWordLength = 75;  // RFC 2047, 2

// The words of RFC 5322 that a display name must quote.
constexpr std::string_view kSpecials = "()<>@,:;.\\\"[]";

struct EncodedWord {
  std::string_view charset;
  std::string bytes;
  size_t length;  // of the word in the header
};

bool IsBlankOnly(std::string_view text) {
  return text.find_first_not_of(" \t") == kNone;
}

// RFC 2047, 4.2: as quoted-printable, but with '_' for a blank and hexadecimal digits in any case.
std::string DecodeQ(std::string_view text) {
  std::string blanks(text);
  std::ranges::replace(blanks, '_', ' ');
  return HexEscapesDecoded(blanks, '=');
}

// "=?charset?Q?text?=" or "=?charset?B?text?=" at the start of the text, whose parts hold no blank.
std::optional<EncodedWord> ReadEncodedWord(std::string_view text) {
  const size_t charset_end = text.find('?', kWordStart.size());
  if (charset_end == kNone || charset_end == kWordStart.size() || text.size() < charset_end + 3 ||
      text[charset_end + 2] != '?') {
    return std::nullopt;
  }
  const char encoding = ToLowerAscii(text[charset_end + 1]);
  const size_t text_start = charset_end + 3;
  const size_t text_end = text.find(kWordEnd, text_start);
  if ((encoding != 'q' && encoding != 'b') || text_end == kNone) return std::nullopt;
  const std::string_view whole = text.substr(0, text_end + kWordEnd.size());
  if (whole.find_first_of(" \t") != kNone) return std::nullopt;

  const std::string_view encoded = text.substr(text_start, text_end - text_start);
  std::string bytes =
      encoding == 'q' ? DecodeQ(encoded) : std::string(AsText(Base64Decode(encoded)));
  bytes.resize(UpToNul(bytes).size());
  // RFC 2231 lets a language follow the charset: "utf-8*en".
  std::string_view charset = text.substr(kWordStart.size(), charset_end - kWordStart.size());
  return EncodedWord{charset.substr(0, charset.find('*')), std::move(bytes), whole.size()};
}

// ISO-8859-8-I has the bytes of ISO-8859-8, in the logical order in which Hebrew mail is written,
// and the Korean code page holds every character of EUC-KR under the same bytes.
std::optional<unsigned> CodePageForCharset(std::string_view charset) {
  constexpr std::pair<std::string_view, unsigned> kCodePages[] = {
      {"us-ascii", 20127},    {"ascii", 20127},
      {"iso-8859-1", 28591},  {"latin1", 28591},
      {"iso-8859-2", 28592},  {"iso-8859-3", 28593},
      {"iso-8859-4", 28594},  {"iso-8859-5", 28595},
      {"iso-8859-6", 28596},  {"iso-8859-7", 28597},
      {"iso-8859-8", 28598},  {"iso-8859-8-i", 28598},
      {"iso-8859-9", 28599},  {"iso-8859-13", 28603},
      {"iso-8859-15", 28605}, {"windows-874", 874},
      {"windows-1250", 1250}, {"windows-1251", 1251},
      {"windows-1252", 1252}, {"cp1252", 1252},
      {"windows-1253", 1253}, {"windows-1254", 1254},
      {"windows-1255", 1255}, {"windows-1256", 1256},
      {"windows-1257", 1257}, {"windows-1258", 1258},
      {"koi8-r", 20866},      {"koi8-u", 21866},
      {"shift_jis", 932},     {"shift-jis", 932},
      {"cp932", 932},         {"windows-31j", 932},
      {"euc-jp", 20932},      {"gb2312", 936},
      {"gbk", 936},           {"gb18030", 54936},
      {"big5", 950},          {"ks_c_5601-1987", 949},
      {"euc-kr", 949},        {"utf-8", 65001},
      {"utf8", 65001},
  };
  for (const auto& [label, code_page] : kCodePages) {
    if (EqualsIgnoringCase(label, charset)) return code_page;
  }
  return std::nullopt;
}

std::string DecodeWords(std::string_view header, bool quote_specials) {
  std::string decoded;
  std::optional<EncodedWord> pending;  // words in one charset, not yet converted
  const auto flush = [&] {
    if (!pending) return;
    std::string text = CharsetToAnsi(pending->bytes, pending->charset);
    const bool quote = quote_specials && text.find_first_of(kSpecials) != kNone;
    decoded += quote ? QuotedString(text) : text;
    pending.reset();
  };

  size_t done = 0;
  for (size_t at = header.find(kWordStart); at != kNone; at = header.find(kWordStart, at + 1)) {
    auto word = ReadEncodedWord(header.substr(at));
    if (!word) continue;
    const std::string_view between = header.substr(done, at - done);
    if (!pending || !IsBlankOnly(between)) {
      flush();
      decoded += between;
    } else if (!EqualsIgnoringCase(pending->charset, word->charset)) {
      flush();
    }
    done = at + word->length;
    at = done - 1;  // the search goes on after the word
    if (pending) {
      pending->bytes += word->bytes;
    } else {
      pending = std::move(word);
    }
  }
  flush();
  decoded += header.substr(done);
  return decoded;
}

}  // namespace

std::string DecodeHeaderWords(std::string_view header) {
  return DecodeWords(header, false);
}

std::string DecodeAddressWords(std::string_view header) {
  return DecodeWords(header, true);
}

std::string HexEscapesDecoded(std::string_view text, char escape) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == escape && i + 2 < text.size() && DigitValue(text[i + 1]) < 16 &&
        DigitValue(text[i + 2]) < 16) {
      bytes += static_cast<char>(DigitValue(text[i + 1]) * 16 + DigitValue(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

std::string QuotedString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::optional<std::string> Iso2022JpAsShiftJis(std::string_view bytes) {
  constexpr char kEscape = '\x1B';
  enum class Set { kAscii, kKanji, kKana } set = Set::kAscii;
  std::string shift_jis;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const std::string_view rest = bytes.substr(i);
    if (rest.starts_with(kEscape)) {
      if (rest.starts_with("\x1B(B") || rest.starts_with("\x1B(J")) {
        set = Set::kAscii;
      } else if (rest.starts_with("\x1B$B") || rest.starts_with("\x1B$@")) {
        set = Set::kKanji;
      } else if (rest.starts_with("\x1B(I")) {
        set = Set::kKana;
      } else {
        return std::nullopt;  // a set that Shift_JIS does not hold
      }
      i += 2;
      continue;
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80) return std::nullopt;
    if (set == Set::kAscii || c < 0x21 || c > 0x7E) {
      shift_jis += static_cast<char>(c);
    } else if (set == Set::kKana) {
      shift_jis += static_cast<char>(c + 0x80);  // half-width katakana, 0xA1 to 0xDF
    } else {
      if (i + 1 == bytes.size()) return std::nullopt;
      const auto second = static_cast<unsigned char>(bytes[++i]);
      if (second < 0x21 || second > 0x7E) return std::nullopt;
      // Rows of JIS X 0208 pair up into the lead bytes 0x81 to 0x9F and 0xE0 to 0xEF.
      unsigned lead = ((c - 0x21) >> 1) + 0x81;
      if (lead > 0x9F) lead += 0x40;
      unsigned trail = (c & 1) ? second + 0x1F : second + 0x7E;
      if ((c & 1) && trail >= 0x7F) ++trail;
      shift_jis += static_cast<char>(lead);
      shift_jis += static_cast<char>(trail);
    }
  }
  return shift_jis;
}

std::string CharsetToAnsi(std::string_view bytes, std::string_view charset) {
  constexpr unsigned kShiftJis = 932, kGbk = 936, kGb18030 = 54936;
  std::optional<std::u16string> units;
  if (EqualsIgnoringCase(charset, "iso-2022-jp")) {
    // The earlier versions wrote the bytes of Shift_JIS under this label.
    const auto shift_jis = Iso2022JpAsShiftJis(bytes);
    units = CodePageToUtf16(shift_jis.value_or(std::string(bytes)), kShiftJis);
  } else if (const auto code_page = CodePageForCharset(charset)) {
    units = CodePageToUtf16(bytes, *code_page);
    // A system without GB 18030 still reads its two-byte characters, which are those of GBK.
    if (!units && *code_page == kGb18030) units = CodePageToUtf16(bytes, kGbk);
  }
  return units ? Utf16ToAnsi(*units) : std::string(bytes);
}

std::string_view CharsetForCodePage(unsigned code_page) {
  constexpr std::pair<unsigned, std::string_view> kCharsets[] = {
      {874, "windows-874"},    {932, "shift_jis"},     {936, "gb2312"},
      {949, "ks_c_5601-1987"}, {950, "big5"},          {1250, "windows-1250"},
      {1251, "windows-1251"},  {1252, "windows-1252"}, {1253, "windows-1253"},
      {1254, "windows-1254"},  {1255, "windows-1255"}, {1256, "windows-1256"},
      {1257, "windows-1257"},  {1258, "windows-1258"}, {65001, "utf-8"},
  };
  for (const auto& [number, label] : kCharsets) {
    if (number == code_page) return label;
  }
  return "iso-8859-1";
}

std::vector<std::string> EncodeHeaderWords(std::string_view text, std::string_view charset,
                                           size_t max_length) {
  const std::string opening = std::string(kWordStart) + std::string(charset) + "?B?";
  const size_t length_limit = std::min(max_length, kMaxWordLength);
  const size_t room = length_limit - std::min(length_limit, opening.size() + kWordEnd.size());
  // Even a word that is too long must carry a character, or there would be no end.
  const size_t bytes_per_word = std::max<size_t>(room / 4 * 3, 3);

  std::vector<std::string> words;
  while (!text.empty()) {
    size_t length = 0;
    while (length < text.size()) {
      const size_t character = IsLeadByte(text[length]) && length + 1 < text.size() ? 2 : 1;
      if (length + character > bytes_per_word) break;
      length += character;
    }
    words.push_back(opening + Base64Encode(AsBytes(text.substr(0, length))) +
                    std::string(kWordEnd));
    text.remove_prefix(length);
  }
  return words;
}

}  // namespace tolvex
