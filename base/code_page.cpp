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
  return std::atoi(digits);
}

}  // namespace

bool IsLeadByte(char byte) {
  return IsDBCSLeadByte(byte);
}

std::u16string AnsiToUtf16(std::string_view ansi, CodePage page) {
  std::u16string units(ansi.size(), 0);  // no code page makes more units than it is given bytes
  units.resize(MultiByteToWideChar(CodePageNumber(page), 0, ansi.data(), ansi.size(),
                                   reinterpret_cast<wchar_t*>(units.data()), units.size()));
  return units;
}

std::string Utf16ToAnsi(std::u16string_view units, CodePage page) {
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
constexpr std::u16string_view kSpecials =
    u"\x20AC\x0081\x201A\x0192\x201E\x2026\x2020\x2021\x02C6\x2030\x0160\x2039\x0152\x008D\x017D"
    u"\x008F\x0090\x2018\x2019\x201C\x201D\x2022\x2013\x2014\x02DC\x2122\x0161\x203A\x0153\x009D"
    u"\x017E\x0178";

bool IsSpecial(unsigned code) {
  return code - kFirstSpecial < kSpecials.size();
}

char UnitToByte(char16_t unit) {
  if (unit <= 0xFF && !IsSpecial(unit)) return static_cast<char>(unit);
  const size_t special = kSpecials.find(unit);
  return special == kSpecials.npos ? '?' : static_cast<char>(kFirstSpecial + special);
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

std::string Utf16ToAnsi(std::u16string_view units, CodePage) {
  std::string ansi;
  ansi.reserve(units.size());
  for (const char16_t unit : units) ansi += UnitToByte(unit);
  return ansi;
}

#endif

}  // namespace tolvex
