// The one way in which bytes from a file, a resource or a socket are read.
//
// A read that asks for more than is left gives zero or an empty span, leaves nothing to read, and
// marks the reader as failed for good. So a parser may read a whole record and ask ok() once, and a
// loop that runs until atEnd() always ends.
#pragma once

#include <algorithm>
#include <type_traits>

#include "base/bytes.h"

namespace tolvex {

class ByteReader {
 public:
  explicit ByteReader(ByteSpan data) : data_(data) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return position_ == data_.size(); }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }

  // The bytes not yet read, which stay unread.
  ByteSpan rest() const { return data_.subspan(position_); }

  // Counts and positions are 64 bits wide so that no caller has to narrow what a file claims.
  ByteSpan bytes(uint64_t count) {
    if (count > remaining()) {
      fail();
      return {};
    }
    return bytesUpTo(count);
  }

  // As many of `count` bytes as there are. This never fails.
  ByteSpan bytesUpTo(uint64_t count) {
    const ByteSpan taken = rest().first(std::min<uint64_t>(count, remaining()));
    position_ += taken.size();
    return taken;
  }

  void skip(uint64_t count) { bytes(count); }

  void seek(uint64_t position) {
    if (!ok_ || position > data_.size()) return fail();
    position_ = position;
  }

  // A text that ends in a NUL, which is read but not returned.
  std::string_view cString() {
    const std::string_view text = AsText(bytes(AsText(rest()).find('\0')));
    skip(1);
    return text;
  }

  uint8_t u8() { return littleEndian<uint8_t>(); }
  uint16_t u16() { return littleEndian<uint16_t>(); }
  uint32_t u32() { return littleEndian<uint32_t>(); }
  int16_t i16() { return littleEndian<int16_t>(); }
  int32_t i32() { return littleEndian<int32_t>(); }

  template <std::integral T>
  T littleEndian() {
    std::make_unsigned_t<T> value = 0;
    const ByteSpan field = bytes(sizeof(T));
    for (size_t i = field.size(); i-- > 0;) value = value << 8 | field[i];
    return static_cast<T>(value);
  }

  template <std::integral T>
  T bigEndian() {
    std::make_unsigned_t<T> value = 0;
    for (const uint8_t byte : bytes(sizeof(T))) value = value << 8 | byte;
    return static_cast<T>(value);
  }

  // For a parser that finds the data wrong in some other way.
  void fail() {
    ok_ = false;
    position_ = data_.size();
  }

 private:
  ByteSpan data_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace tolvex
