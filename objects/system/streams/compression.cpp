/*
 * Runs zlib over whole buffers: packing takes one call, unpacking goes piece by piece because the
 * stream does not tell its full size.
 */
#include "objects/system/streams/compression.h"

#include <zlib.h>

#include <new>

#include "base/inflate.h"

namespace tolvex {

std::optional<Bytes> Compress(ByteSpan bytes, int level) try {
  // The bound covers the worst case; compress2 then replaces it with the real length.
  uLongf size = compressBound(bytes.size());
  Bytes compressed(size);
  if (compress2(compressed.data(), &size, bytes.data(), bytes.size(), level) != Z_OK) {
    return std::nullopt;
  }
  return Bytes(compressed.begin(), compressed.begin() + size);
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

std::optional<Bytes> Uncompress(ByteSpan compressed) try {
  Bytes bytes;
  const int result = InflateInPieces(compressed, [&](ByteSpan piece) {
    Append(bytes, piece);
    return true;
  });
  if (result != Z_STREAM_END) return std::nullopt;
  return bytes;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

}  // namespace tolvex
