// Between UTF-16 and the system's ANSI code page, which is Windows-1252 in a native build.
// Lengths are explicit, so a NUL is converted like any other character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// The two differ where the user's locale is not the system's.
enum class CodePage { kSystem, kThread };

std::u16string AnsiToUtf16(std::string_view ansi, CodePage page = CodePage::kSystem);

// A character that the code page lacks becomes '?', or on Windows one that looks like it.
std::string Utf16ToAnsi(std::u16string_view units, CodePage page = CodePage::kSystem);

// The bytes of any code page, such as 65001 for UTF-8, in UTF-16. Nothing when the system does not
// know the code page: a native build knows Windows-1252, ISO 8859-1, US-ASCII and UTF-8.
std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, unsigned code_page);

// Whether the byte begins a two-byte character, whose second byte may look like a backslash.
bool IsLeadByte(char byte);

}  // namespace tolvex
