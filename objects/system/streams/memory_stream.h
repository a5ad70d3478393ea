// A growing sequence of bytes with the manners of a standard string stream.
//
// Reading and writing each have their own position. A read that runs into the end, or any other
// operation that cannot be done, leaves the stream failed: it then neither reads nor writes until a
// position is set.
#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

// What a stream gives for a byte that is not there.
constexpr int kEndOfStream = -1;

class MemoryStream {
 public:
  static constexpr int kReadable = 1;
  static constexpr int kWritable = 2;

  explicit MemoryStream(int mode = kReadable | kWritable) : mode_(mode) {}
  // Reading starts at the beginning of the bytes, and writing after their end.
  explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)), put_position_(bytes_.size()) {}

  // Everything from byte 0, whatever the positions and the state. Empty unless readable.
  ByteSpan content() const;

  bool eof() const { return eof_; }

  // -1 while the stream has failed, and for a side that it was not opened for.
  int64_t getPosition() const;
  int64_t putPosition() const;

  // Both clear the state first. A position beyond the end fails.
  void seekGet(uint64_t position);
  void seekPut(uint64_t position);

  // Up to `count` bytes, which stay valid until the next write.
  ByteSpan read(uint64_t count);
  int get();

  // Up to LF, CR LF or the end, without them. A CR elsewhere is dropped.
  std::string readLine();

  // Steps back one byte, and replaces it when another is given.
  void unget(std::optional<uint8_t> replacement);

  void write(ByteSpan bytes);

  // For bytes that cannot be had again: it also writes while the stream has failed, which it stays.
  void writeInAnyState(ByteSpan bytes);

 private:
  bool good() const { return !eof_ && !failed_; }
  int peek();
  void seek(size_t& side, int side_mode, uint64_t position);

  Bytes bytes_;
  size_t get_position_ = 0;
  size_t put_position_ = 0;
  int mode_ = kReadable | kWritable;
  bool eof_ = false;
  bool failed_ = false;
};

}  // namespace tolvex
