// Between UTF-16 and the system's ANSI code page, which is Windows-1252 in a native build.
// Lengths are explicit, so a NUL is converted like any other character.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// The two differ where the user's locale is not the system's.
enum class CodePage { kSystem, kThread };

std::u16string AnsiToUtf16(std::string_view ansi, CodePage page = CodePage::kSystem);

// A character that the code page lacks becomes '?', or on Windows one that looks like it.
std::string Utf16ToAnsi(std::u16string_view units, CodePage page = CodePage::kSystem);

// Whether the byte begins a two-byte character, whose second byte may look like a backslash.
bool IsLeadByte(char byte);

}  // namespace tolvex
