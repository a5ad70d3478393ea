/*
 * Unpacks both codings into rows that the caller owns. The decoder takes the data in pairs of
 * bytes, each a run or an escape, and every pixel it writes goes through put, which checks the
 * bounds and moves the column on. The row offset in bytes and the column in pixels carry over from
 * item to item.
 */
#include "imaging/codecs/bmp_rle.h"

#include "base/byte_reader.h"
#include "imaging/image_data.h"

namespace tolvex {
namespace {

// What follows a count of zero. Any larger value is the length of a run of literal pixels.
enum Escape : uint8_t { kEndOfLine, kEndOfBitmap, kDelta };

class RleDecoder {
 public:
  RleDecoder(std::span<uint8_t> rows, size_t stride, int bit_count)
      : rows_(rows), stride_(stride), bit_count_(bit_count) {}

  bool decode(ByteSpan data) {
    ByteReader reader(data);
    while (!reader.atEnd()) {
      const uint8_t count = reader.u8(), value = reader.u8();
      if (count != 0) {
        putRepeated(count, value);
      } else if (value == kEndOfLine) {
        column_ = 0;
        row_start_ += stride_;
      } else if (value == kEndOfBitmap) {
        break;
      } else if (value == kDelta) {
        // A delta writes nothing, so the skipped pixels keep what the rows held. Unlike the end of
        // a line, it keeps the column and adds to it.
        column_ += reader.u8();
        row_start_ += reader.u8() * stride_;
      } else {
        putLiteral(value, reader);
      }
    }
    return reader.ok();
  }

 private:
  // At four bits the value holds two pixels, which take turns.
  void putRepeated(int count, uint8_t value) {
    for (int i = 0; i < count; ++i) put(bit_count_ == 8 ? value : PaletteIndexAt(&value, i % 2, 4));
  }

  void putLiteral(int count, ByteReader& reader) {
    const ByteSpan pixels = reader.bytes((count * bit_count_ + 7) / 8);
    // Five literals at 4 bits take (20 + 7) / 8 = 3 bytes, so one more is skipped to reach the
    // next pair.
    reader.bytesUpTo(pixels.size() % 2);  // padding
    if (!reader.ok()) return;
    if (bit_count_ == 8 && row_start_ + column_ + count > rows_.size()) {
      column_ += count;
      return;
    }
    for (int i = 0; i < count; ++i) put(PaletteIndexAt(pixels.data(), i, bit_count_));
  }

  void put(uint8_t pixel) {
    const uint64_t column = column_++;
    // At 4 bits, column 5 lies in byte 2 of the row, and being odd, in its low half.
    const uint64_t offset = row_start_ + column * bit_count_ / 8;
    if (offset >= rows_.size()) return;
    uint8_t& byte = rows_[offset];
    if (bit_count_ == 8) {
      byte = pixel;
    } else {
      byte = column % 2 == 0 ? (byte & 0x0F) | pixel << 4 : (byte & 0xF0) | pixel;
    }
  }

  std::span<uint8_t> rows_;
  uint64_t stride_;
  int bit_count_;
  uint64_t row_start_ = 0;
  uint64_t column_ = 0;
};

}  // namespace

bool DecodeBmpRle8(ByteSpan data, std::span<uint8_t> rows, size_t stride) {
  return RleDecoder(rows, stride, 8).decode(data);
}

bool DecodeBmpRle4(ByteSpan data, std::span<uint8_t> rows, size_t stride) {
  return RleDecoder(rows, stride, 4).decode(data);
}

}  // namespace tolvex
