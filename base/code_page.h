// Between UTF-16 and the system's ANSI code page, which is Windows-1252 in a native build.
// Lengths are explicit, so a NUL is converted like any other character.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

std::u16string AnsiToUtf16(std::string_view ansi);

// A character that the code page lacks becomes '?', or on Windows one that looks like it.
std::string Utf16ToAnsi(std::u16string_view units);

}  // namespace tolvex
