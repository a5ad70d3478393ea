/*
 * Converts text between UTF-16 and byte code pages, in one of two ways. On Windows the system does
 * the work, once CodePageNumber has turned the enum into a number. Elsewhere a table of 32 entries
 * and a UTF-8 decoder do it, the CodePage argument is ignored, and every character of the ANSI
 * page is one byte.
 */
#include "base/code_page.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#endif

namespace tolvex {

#ifdef _WIN32

namespace {

UINT CodePageNumber(CodePage page) {
  // The locale is asked because systems before Windows 2000 do not know CP_THREAD_ACP.
  char digits[8] = "";
  if (page == CodePage::kSystem ||
      !GetLocaleInfoA(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, digits, sizeof digits)) {
    return CP_ACP;
  }
  // A locale without an ANSI code page reports 0, which is CP_ACP again.
  return std::atoi(digits);
}

}  // namespace

bool IsLeadByte(char byte) {
  return IsDBCSLeadByte(byte);
}

std::u16string AnsiToUtf16(std::string_view ansi, CodePage page) {
  std::u16string units(ansi.size(), 0);  // no code page makes more units than it is given bytes
  // The call gives 0 for an empty text, which is then also the right length.
  units.resize(MultiByteToWideChar(CodePageNumber(page), 0, ansi.data(), ansi.size(),
                                   reinterpret_cast<wchar_t*>(units.data()), units.size()));
  return units;
}

std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, unsigned code_page) {
  // The system call refuses an empty input with 0, so this case is settled first and a 0 below
  // means failure alone.
  if (bytes.empty()) return std::u16string();
  std::u16string units(bytes.size(), 0);  // as above
  const int count = MultiByteToWideChar(code_page, 0, bytes.data(), bytes.size(),
                                        reinterpret_cast<wchar_t*>(units.data()), units.size());
  if (count == 0) return std::nullopt;
  units.resize(count);
  return units;
}

std::string Utf16ToAnsi(std::u16string_view units, CodePage page) {
  // Called twice: with no room it only tells how many bytes are needed, then it fills a string of
  // that size.
  const auto convert = [=](char* out, int room) {
    return WideCharToMultiByte(CodePageNumber(page), 0,
                               reinterpret_cast<const wchar_t*>(units.data()), units.size(), out,
                               room, nullptr, nullptr);
  };
  std::string ansi(convert(nullptr, 0), 0);
  convert(ansi.data(), ansi.size());
  return ansi;
}

#else

namespace {

// Windows-1252 differs from the first 256 code points only in these 32 bytes.
constexpr unsigned kFirstSpecial = 0x80;
// Entry i belongs to byte 0x80 + i. The five bytes without a character, such as 0x81, stand for
// themselves, so every byte survives the way to UTF-16 and back.
constexpr std::u16string_view kSpecials =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D"
    u"\x008F\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D"
    u"\x017E\x0178";

bool IsSpecial(unsigned code) {
  // One comparison tests both ends, as a code below 0x80 wraps to a huge number. 0x9F gives 31 and
  // is special, 0xA0 gives 32 and is not.
  return code - kFirstSpecial < kSpecials.size();
}

char UnitToByte(char16_t unit) {
  // Units 0x80 to 0x9F must go through the table: U+0081 is in it, but U+0080 is not and becomes
  // '?'.
  if (unit <= 0xFF && !IsSpecial(unit)) return static_cast<char>(unit);
  const size_t special = kSpecials.find(unit);
  return special == kSpecials.npos ? '?' : static_cast<char>(kFirstSpecial + special);
}

// How many bytes a UTF-8 sequence takes, by its first byte; 0 for a byte that cannot begin one.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >> 5 == 0b110) return 2;
  if (lead >> 4 == 0b1110) return 3;
  if (lead >> 3 == 0b11110) return 4;
  return 0;
}

// The code point of a sound sequence: complete, in its shortest form, and no surrogate.
std::optional<char32_t> Utf8CodePoint(std::string_view sequence) {
  // Indexed by length. C0 80 decodes to 0, which is below the 0x80 that two bytes must reach, and
  // is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const size_t length = sequence.size();
  // The mask keeps the payload of the first byte, 0x0F for a length of 3. So E2 82 AC gives 2,
  // then 0x82, then 0x20AC.
  char32_t code = static_cast<unsigned char>(sequence[0]) & (length == 1 ? 0x7F : 0x7F >> length);
  for (const unsigned char next : sequence.substr(1)) {
    if (next >> 6 != 0b10) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return code;
}

// A byte that begins no sound sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes) {
  constexpr char16_t kReplacement = 0xFFFD;
  std::u16string units;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8Length(bytes[i]);
    const auto code = length > 0 && i + length <= bytes.size()
                          ? Utf8CodePoint(bytes.substr(i, length))
                          : std::nullopt;
    if (!code) {
      units += kReplacement;
      // Only one byte is passed over, so that a sound character after a broken one is kept: E2 41
      // gives U+FFFD and then 'A'.
      ++i;
    } else if (*code >= 0x10000) {
      // A surrogate pair holds the code less 0x10000 in two halves of ten bits: U+1F600 leaves
      // 0xF600, which gives D83D and DE00.
      units += static_cast<char16_t>(0xD800 + ((*code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((*code - 0x10000) & 0x3FF));
      i += length;
    } else {
      units += static_cast<char16_t>(*code);
      i += length;
    }
  }
  return units;
}

}  // namespace

bool IsLeadByte(char) {
  return false;
}

std::u16string AnsiToUtf16(std::string_view ansi, CodePage) {
  std::u16string units;
  units.reserve(ansi.size());
  for (const unsigned char byte : ansi) {
    units += IsSpecial(byte) ? kSpecials[byte - kFirstSpecial] : byte;
  }
  return units;
}

std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, unsigned code_page) {
  constexpr unsigned kWindows1252 = 1252, kLatin1 = 28591, kAscii = 20127, kUtf8 = 65001;
  switch (code_page) {
    case kWindows1252:
    // ASCII shares the Windows-1252 table, so bytes from 0x80 up are converted too, not refused.
    case kAscii:
      return AnsiToUtf16(bytes);
    case kLatin1:
      // Read as unsigned, because a signed char would widen byte 0xE9 to 0xFFE9.
      return std::u16string(reinterpret_cast<const unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
    case kUtf8:
      return Utf8ToUtf16(bytes);
    default:
      return std::nullopt;
  }
}

std::string Utf16ToAnsi(std::u16string_view units, CodePage) {
  std::string ansi;
  ansi.reserve(units.size());
  // Units are converted singly, so a surrogate pair becomes two question marks.
  for (const char16_t unit : units) ansi += UnitToByte(unit);
  return ansi;
}

#endif

}  // namespace tolvex
