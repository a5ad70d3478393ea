// An open file with the vocabulary of MemoryStream, at one position.
//
// Reads and writes may follow each other freely, which the C library alone does not allow. A seek
// that fails leaves the stream at no position: until a seek succeeds it reads nothing and writes
// nothing, since where the C library would carry on is not where the caller means to be. A write
// that failed, there or on a full disk, is told by every flush after it.
#pragma once

#include <string>

#include "base/file.h"

namespace tolvex {

class StdioStream {
 public:
  explicit StdioStream(UniqueFile file) : file_(std::move(file)) {}

  bool eof() const { return std::feof(file_.get()); }
  // -1 while the stream is at no position.
  int64_t position() const;
  void seek(int64_t position);

  int64_t length();
  // Only ever shortens the file, and then moves to its start.
  void truncate(int64_t new_length);

  // Up to `count` bytes.
  Bytes read(uint64_t count);
  int get();

  // Up to LF, CR LF or the end, without them. A CR elsewhere is kept.
  std::string readLine();

  bool unget(uint8_t byte);
  bool write(ByteSpan bytes);
  // False when anything written so far did not reach the file.
  bool flush();

 private:
  enum class Direction { kNone, kReading, kWriting };

  std::FILE* fileFor(Direction direction);

  UniqueFile file_;
  Direction direction_ = Direction::kNone;
  bool adrift_ = false;
  bool lost_writes_ = false;
};

// A mode for fopen that never translates line ends: 't' becomes 'b', or 'b' is added.
std::string BinaryFileMode(std::string mode);

}  // namespace tolvex
