// Whole zlib streams (RFC 1950) in memory. Both directions give nothing when memory runs out.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace tolvex {

// Nothing for a level outside -1 to 9.
std::optional<Bytes> Compress(ByteSpan bytes, int level);

// Nothing unless the bytes begin with a complete and valid stream. What follows it is ignored.
std::optional<Bytes> Uncompress(ByteSpan compressed);

}  // namespace tolvex
