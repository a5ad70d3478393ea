#include "projector/resources/packed_block.h"

#include <zlib.h>

#include <new>

#include "base/byte_reader.h"
#include "base/inflate.h"

namespace tolvex {
namespace {

constexpr size_t kHeaderSize = 16;
constexpr uint16_t kVersion = 1;
constexpr char kBadLength[] = "Bad compressed data length";
constexpr char kBadHeader[] = "Bad compressed data header";

UnpackedBlock Inflate(ByteSpan packed, uint32_t unpacked_size) try {
  Bytes bytes;
  const int result = InflateInPieces(packed, [&](ByteSpan piece) {
    if (piece.size() > unpacked_size - bytes.size()) return false;
    Append(bytes, piece);
    return true;
  });
  if (result == Z_STREAM_END) return {std::move(bytes)};
  // A stream that ends early, or wants a dictionary that no block can carry, is corrupted.
  const bool corrupted = result == Z_OK || result == Z_NEED_DICT;
  return {.failure = ZlibErrorText(corrupted ? Z_DATA_ERROR : result)};
} catch (const std::bad_alloc&) {
  return {.failure = ZlibErrorText(Z_MEM_ERROR)};
}

}  // namespace

UnpackedBlock DecodePackedBlock(ByteSpan block) {
  if (block.size() <= kHeaderSize) return {.failure = kBadLength};
  ByteReader reader(block);
  if (AsText(reader.bytes(2)) != "QZ" || reader.u16() != kVersion) return {.failure = kBadHeader};
  const uint32_t unpacked_size = reader.u32();
  const uint32_t packed_size = reader.u32();
  reader.seek(kHeaderSize);
  const ByteSpan packed = reader.bytes(packed_size);
  if (!reader.ok()) return {.failure = kBadLength};
  return Inflate(packed, unpacked_size);
}

}  // namespace tolvex
