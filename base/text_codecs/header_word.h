// Encoded words in mail headers (RFC 2047), and the charset labels that go into them.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// The header with its first encoded word decoded, up to the word's first NUL. The word's charset is
// not looked at, and an underscore stays an underscore. A header without a word is returned as is.
std::string DecodeHeaderWord(std::string_view header);

// The label under which receivers know the bytes of a Windows code page, such as GetACP() gives.
std::string_view CharsetForCodePage(unsigned code_page);

}  // namespace tolvex
