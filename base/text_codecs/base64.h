// Base64 (RFC 4648): encoding on one line or in the lines of a mail body, and lenient decoding.
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace tolvex {

// One line, padded with '=' and without a line end.
std::string Base64Encode(ByteSpan bytes);

// Lines of 76 characters, each ended by CR LF, the last and shorter one too. No bytes, no lines.
std::string Base64EncodeLines(ByteSpan bytes);

// Never fails: it stops at the first '=' and skips every character outside the alphabet.
Bytes Base64Decode(std::string_view text);

}  // namespace tolvex
