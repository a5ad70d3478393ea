/*
 * Keeps one byte buffer with a read and a write position, and two flags that decide whether the
 * next operation may run. Seeing the end sets eof_, and a failed operation sets failed_; either
 * stops read and write until a seek clears them. Neither position ever passes the end of the
 * buffer.
 */
#include "objects/system/streams/memory_stream.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace tolvex {

ByteSpan MemoryStream::content() const {
  return mode_ & kReadable ? ByteSpan(bytes_) : ByteSpan();
}

int64_t MemoryStream::getPosition() const {
  return !failed_ && mode_ & kReadable ? static_cast<int64_t>(get_position_) : -1;
}

int64_t MemoryStream::putPosition() const {
  return !failed_ && mode_ & kWritable ? static_cast<int64_t>(put_position_) : -1;
}

void MemoryStream::seekGet(uint64_t position) {
  seek(get_position_, kReadable, position);
}

void MemoryStream::seekPut(uint64_t position) {
  seek(put_position_, kWritable, position);
}

void MemoryStream::seek(size_t& side, int side_mode, uint64_t position) {
  eof_ = false;
  // A position equal to the size is allowed, so writing can continue at the end.
  failed_ = !(mode_ & side_mode) || position > bytes_.size();
  if (!failed_) side = position;
}

ByteSpan MemoryStream::read(uint64_t count) {
  if (!good()) {
    failed_ = true;
    return {};
  }
  const ByteSpan taken = ByteReader(content().subspan(get_position_)).bytesUpTo(count);
  get_position_ += taken.size();
  // Asking for 5 bytes with 3 left returns the 3 and sets both flags.
  eof_ = failed_ = taken.size() < count;
  return taken;
}

int MemoryStream::get() {
  const ByteSpan byte = read(1);
  return byte.empty() ? kEndOfStream : byte[0];
}

// Seeing the end is no failure yet; looking once more is.
int MemoryStream::peek() {
  if (!good()) {
    failed_ = true;
    return kEndOfStream;
  }
  eof_ = get_position_ == content().size();
  return eof_ ? kEndOfStream : bytes_[get_position_];
}

std::string MemoryStream::readLine() {
  std::string line;
  // The last line may lack an LF: peek then sets only eof_, and the next call returns an empty
  // line and fails.
  while (peek() != kEndOfStream) {
    const char byte = static_cast<char>(get());
    if (byte == '\n') break;
    if (byte != '\r') line += byte;
  }
  return line;
}

void MemoryStream::unget(std::optional<uint8_t> replacement) {
  eof_ = false;
  if (get_position_ == 0) failed_ = true;
  if (failed_) return;
  // Only a stream that is also writable has bytes to step back over.
  --get_position_;
  if (replacement) bytes_[get_position_] = *replacement;
}

void MemoryStream::write(ByteSpan bytes) {
  if (!good()) {
    failed_ = true;
    return;
  }
  writeInAnyState(bytes);
}

void MemoryStream::writeInAnyState(ByteSpan bytes) {
  if (!(mode_ & kWritable)) {
    failed_ = true;
    return;
  }
  // Writing 4 bytes at position 2 of 5 overwrites 3 and appends 1.
  const size_t overwritten = std::min(bytes.size(), bytes_.size() - put_position_);
  std::ranges::copy(bytes.first(overwritten), bytes_.begin() + put_position_);
  Append(bytes_, bytes.subspan(overwritten));
  put_position_ += bytes.size();
}

}  // namespace tolvex
