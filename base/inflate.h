// Inflating a zlib stream piece by piece, so that memory follows the data and not a claimed size.
#pragma once

#include <functional>

#include "base/bytes.h"

namespace tolvex {

// Hands each inflated piece to `take`, which stops the work by answering false. The result is
// zlib's: Z_STREAM_END for a whole stream, Z_OK when the input ended first, Z_BUF_ERROR when `take`
// stopped, or the error that zlib found.
int InflateInPieces(ByteSpan compressed, const std::function<bool(ByteSpan)>& take);

// What the user is told about one of zlib's error codes.
const char* ZlibErrorText(int code);

}  // namespace tolvex
