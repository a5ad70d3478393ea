// Texts encrypted under a password, as scripts store them: ECB over blocks padded with zeros,
// written in base64.
//
// Stored ciphertexts rely on every step here, from the way a password becomes a key to the order of
// a block's bytes, so none of it may change. Decoding never fails: a wrong password gives other
// bytes, and the text ends at their first NUL.
#pragma once

#include <string>
#include <string_view>

namespace tolvex {

// These two also depend on the build's DigestKey setting.
std::string BlowfishEncodeText(std::string_view password, std::string_view text);
std::string BlowfishDecodeText(std::string_view password, std::string_view base64);

std::string TripleDesEncodeText(std::string_view password, std::string_view text);
std::string TripleDesDecodeText(std::string_view password, std::string_view base64);

}  // namespace tolvex
