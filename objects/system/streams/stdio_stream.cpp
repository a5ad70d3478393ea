#include "objects/system/streams/stdio_stream.h"

#include <unistd.h>

#include <algorithm>
#include <tuple>

namespace tolvex {

// Null while the stream is at no position.
std::FILE* StdioStream::fileFor(Direction direction) {
  // Without a seek between the two, the C library mixes up what its buffer holds.
  if (direction_ != direction && direction_ != Direction::kNone) seek(position());
  direction_ = direction;
  return adrift_ ? nullptr : file_.get();
}

int64_t StdioStream::position() const {
  return adrift_ ? -1 : ftello64(file_.get());
}

void StdioStream::seek(int64_t position) {
  adrift_ = position < 0 || fseeko64(file_.get(), position, SEEK_SET) != 0;
}

int64_t StdioStream::length() {
  flush();
  // Asked beneath the C library's buffer, whose content and end-of-file flag then stay as they are.
  const int descriptor = fileno(file_.get());
  const int64_t current = lseek64(descriptor, 0, SEEK_CUR);
  const int64_t end = lseek64(descriptor, 0, SEEK_END);
  lseek64(descriptor, current, SEEK_SET);
  return end;
}

void StdioStream::truncate(int64_t new_length) {
  if (new_length < 0 || new_length >= length()) return;
  seek(0);
  std::ignore = SetFileLength(file_.get(), new_length);
  seek(0);
}

Bytes StdioStream::read(uint64_t count) {
  // In pieces, since the count may be far more than the file or the memory holds.
  constexpr uint64_t kPieceSize = 64 * 1024;
  Bytes bytes;
  while (bytes.size() < count) {
    const size_t start = bytes.size();
    const size_t wanted = std::min(count - start, kPieceSize);
    std::FILE* const file = fileFor(Direction::kReading);
    if (!file) break;
    bytes.resize(start + wanted);
    const size_t got = std::fread(&bytes[start], 1, wanted, file);
    bytes.resize(start + got);
    if (got < wanted) break;
  }
  return bytes;
}

int StdioStream::get() {
  std::FILE* const file = fileFor(Direction::kReading);
  return file ? std::fgetc(file) : EOF;
}

std::string StdioStream::readLine() {
  std::string line;
  for (int byte; (byte = get()) != EOF; line += static_cast<char>(byte)) {
    if (byte != '\n') continue;
    if (line.ends_with('\r')) line.pop_back();
    break;
  }
  return line;
}

bool StdioStream::unget(uint8_t byte) {
  std::FILE* const file = fileFor(Direction::kReading);
  return file && std::ungetc(byte, file) != EOF;
}

bool StdioStream::write(ByteSpan bytes) {
  std::FILE* const file = fileFor(Direction::kWriting);
  const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  lost_writes_ |= !written;
  return written;
}

// A failed write is told from then on: the file does not hold what was written, however well the
// later writes go.
bool StdioStream::flush() {
  // Flushing after a read would throw away what was read ahead, and with it the position.
  const bool flushed = direction_ != Direction::kWriting || std::fflush(file_.get()) == 0;
  return flushed && !lost_writes_ && !std::ferror(file_.get());
}

std::string BinaryFileMode(std::string mode) {
  std::ranges::replace(mode, 't', 'b');
  if (mode.find('b') == std::string::npos) mode += 'b';
  return mode;
}

}  // namespace tolvex
