/*
 * Runs zlib over a compressed span that is wholly in memory, passing the output on through one
 * stack buffer, and puts zlib's error codes into words.
 */
#include "base/inflate.h"

#include <zlib.h>

#include "base/scope.h"

namespace tolvex {

int InflateInPieces(ByteSpan compressed, const std::function<bool(ByteSpan)>& take) {
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = compressed.size();
  int result = inflateInit(&stream);
  if (result != Z_OK) return result;
  // Set up only after inflateInit has succeeded, as there is nothing to end before.
  const ScopeExit end([&] { inflateEnd(&stream); });

  uint8_t piece[16384];
  while (result == Z_OK) {
    stream.next_out = piece;
    stream.avail_out = sizeof piece;
    result = inflate(&stream, Z_NO_FLUSH);
    // The piece runs up to where zlib stopped writing and may be empty. It is handed over before
    // the result is looked at, so output made just before the end or an error still arrives.
    if (!take({piece, stream.next_out})) return Z_BUF_ERROR;
  }
  // There is always room for output, so zlib is stuck only for want of input.
  return result == Z_BUF_ERROR ? Z_OK : result;
}

const char* ZlibErrorText(int code) {
  switch (code) {
    case Z_BUF_ERROR:
      return "There was not enough room in the compress(uncompress) output buffer";
    case Z_MEM_ERROR:
      return "There was not enough memory for compress(uncompress)";
    case Z_DATA_ERROR:
      return "The compress(uncompress) input data was corrupted";
    case Z_STREAM_ERROR:
      return "The compress level parameter is invalid";
    default:
      return "Compression or uncompression failed";
  }
}

}  // namespace tolvex
