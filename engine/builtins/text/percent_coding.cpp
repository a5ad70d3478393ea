/*
 * Writes and reads percent escapes, with AppendEscape shared by both writers and TakeEscape by
 * both readers. Escape and Unescape go by single UTF-16 units and accept any text. UriEncode and
 * UriDecode go by code points, joining and splitting surrogate pairs on the way to and from UTF-8,
 * and one bad piece makes them give nothing for the whole text. The Take helpers shorten the
 * caller's view, which is how the loops over a text move on and end.
 */
#include "engine/builtins/text/percent_coding.h"

#include <bit>
#include <cstdint>

#include "base/ascii.h"
#include "engine/builtins/text/units.h"

namespace tolvex {
namespace {

constexpr char32_t kFirstLeadSurrogate = 0xD800;
constexpr char32_t kFirstTrailSurrogate = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;  // of either kind
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The first code point that needs a UTF-8 sequence of each length.
constexpr char32_t kUtf8Floor[] = {0, 0, 0x80, 0x800, kFirstSupplementary};
constexpr int kLongestUtf8 = 4;
constexpr int kContinuationBits = 6;
constexpr unsigned kContinuationMarker = 0x80;
constexpr unsigned kContinuationMask = 0x3F;

// The subtraction is unsigned, so a value below the first surrogate wraps round to a huge one, and
// a single comparison checks both ends of the range.
bool IsLeadSurrogate(char32_t c) {
  return c - kFirstLeadSurrogate < kSurrogateCount;
}

bool IsTrailSurrogate(char32_t c) {
  return c - kFirstTrailSurrogate < kSurrogateCount;
}

bool IsAlphanumeric(char32_t c) {
  return DigitValue(c) < 36;
}

// Writes the highest digit first and pads with zeros: 0xE9 in two digits is "E9", and 0x0A is
// "0A". Bits above the digits asked for are dropped.
void AppendEscape(std::u16string& out, std::u16string_view prefix, unsigned value, int digits) {
  out += prefix;
  while (digits-- > 0) out += u"0123456789ABCDEF"[value >> (4 * digits) & 0xF];
}

// Takes the prefix and so many hexadecimal digits from the front of `text`, or else nothing.
std::optional<unsigned> TakeEscape(std::u16string_view& text, std::u16string_view prefix,
                                   size_t digits) {
  if (!text.starts_with(prefix) || text.size() < prefix.size() + digits) return std::nullopt;
  unsigned value = 0;
  for (const char16_t digit : text.substr(prefix.size(), digits)) {
    if (DigitValue(digit) >= 16) return std::nullopt;
    value = value * 16 + DigitValue(digit);
  }
  // Only a complete escape shortens the text. After a failure the caller can try another form at
  // the same place, as Unescape does.
  text.remove_prefix(prefix.size() + digits);
  return value;
}

// The text must not be empty. The pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A
// failure may already have taken a unit, so the caller can't resume from there.
std::optional<char32_t> TakeCodePoint(std::u16string_view& text) {
  const char32_t unit = TakeUnit(text);
  if (IsTrailSurrogate(unit)) return std::nullopt;
  if (!IsLeadSurrogate(unit)) return unit;
  if (text.empty() || !IsTrailSurrogate(text.front())) return std::nullopt;
  return kFirstSupplementary + (unit - kFirstLeadSurrogate) * kSurrogateCount +
         (TakeUnit(text) - kFirstTrailSurrogate);
}

void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c >= kFirstSupplementary) {
    out += static_cast<char16_t>(kFirstLeadSurrogate + (c - kFirstSupplementary) / kSurrogateCount);
    // The remainder needs no subtraction first, because 0x10000 is a multiple of 0x400.
    c = kFirstTrailSurrogate + c % kSurrogateCount;
  }
  out += static_cast<char16_t>(c);
}

// Appends the escapes of the code point's UTF-8 bytes.
void Utf8EncodeCodePoint(std::u16string& out, char32_t c) {
  // The floor for length 1 is 0, so the search stops there at the latest. For U+20AC the length is
  // 3, the marker is 0xE0 and the shift starts at 12, which gives "%E2%82%AC".
  int length = kLongestUtf8;
  while (c < kUtf8Floor[length]) --length;
  // A single byte has no marker; the shift would give it 0x80, the mark of a continuation byte.
  const unsigned lead_marker = length == 1 ? 0 : 0xFF00 >> length & 0xFF;
  int shift = (length - 1) * kContinuationBits;
  AppendEscape(out, u"%", lead_marker | c >> shift, 2);
  while ((shift -= kContinuationBits) >= 0) {
    AppendEscape(out, u"%", kContinuationMarker | (c >> shift & kContinuationMask), 2);
  }
}

// Takes the escapes of one UTF-8 sequence. One that is longer than its character needs is refused:
// it is how "../" gets past a check of the encoded text.
std::optional<char32_t> Utf8DecodeSequence(std::u16string_view& text) {
  const std::optional<unsigned> lead = TakeEscape(text, u"%", 2);
  if (!lead) return std::nullopt;
  // The leading one bits of the first byte tell the length: 0xE2 is 11100010, so 3. None means a
  // character of one byte, and exactly one is a continuation byte, which can't come first.
  const int length = std::countl_one(static_cast<uint8_t>(*lead));
  if (length == 0) return *lead;
  if (length == 1 || length > kLongestUtf8) return std::nullopt;

  char32_t c = *lead & 0xFF >> length;
  for (int i = 1; i < length; ++i) {
    const std::optional<unsigned> byte = TakeEscape(text, u"%", 2);
    // The top two bits of each further byte must be 10; the other six are its share of the
    // character.
    if (!byte || (*byte & ~kContinuationMask) != kContinuationMarker) return std::nullopt;
    c = c << kContinuationBits | (*byte & kContinuationMask);
  }
  // "%C0%AF" comes to 0x2F, below the floor of 0x80 for two bytes, and is refused.
  if (c < kUtf8Floor[length] || c > kLastCodePoint) return std::nullopt;
  return c;
}

}  // namespace

std::u16string Escape(std::u16string_view text) {
  std::u16string out;
  for (const char16_t unit : text) {
    // The percent sign is not among the characters kept. It becomes "%25", so Unescape can tell it
    // from the start of an escape.
    if (IsAlphanumeric(unit) || IsAmong(unit, u"@*_+-./")) {
      out += unit;
    } else if (unit <= 0xFF) {
      AppendEscape(out, u"%", unit, 2);
    } else {
      AppendEscape(out, u"%u", unit, 4);
    }
  }
  return out;
}

std::u16string Unescape(std::u16string_view text) {
  std::u16string out;
  while (!text.empty()) {
    std::optional<unsigned> unit = TakeEscape(text, u"%u", 4);
    if (!unit) unit = TakeEscape(text, u"%", 2);
    // When neither form fits, only one unit is taken and reading goes on right after it: "%%41"
    // gives "%A".
    out += unit ? static_cast<char16_t>(*unit) : TakeUnit(text);
  }
  return out;
}

std::optional<std::u16string> UriEncode(std::u16string_view text, std::u16string_view reserved) {
  std::u16string out;
  while (!text.empty()) {
    const std::optional<char32_t> c = TakeCodePoint(text);
    if (!c) return std::nullopt;
    // U+0000 goes out unescaped, and Recode in uri.cpp then ends its result there.
    if (*c == 0 || IsAlphanumeric(*c) || IsAmong(*c, u"-_.!~*'()") || IsAmong(*c, reserved)) {
      AppendCodePoint(out, *c);
    } else {
      Utf8EncodeCodePoint(out, *c);
    }
  }
  return out;
}

std::optional<std::u16string> UriDecode(std::u16string_view text, std::u16string_view reserved) {
  std::u16string out;
  while (!text.empty()) {
    if (text.front() != u'%') {
      out += TakeUnit(text);
      continue;
    }
    // Both iterators point into the same storage, since taking an escape only moves the front of
    // the view. What lies between them is the escape as written, so a reserved "%2f" keeps its
    // small letter.
    const auto escape_begin = text.begin();
    const std::optional<char32_t> c = Utf8DecodeSequence(text);
    if (!c) return std::nullopt;
    if (*c == 0 || IsAmong(*c, reserved)) {
      out.append(escape_begin, text.begin());
    } else {
      AppendCodePoint(out, *c);
    }
  }
  return out;
}

}  // namespace tolvex
