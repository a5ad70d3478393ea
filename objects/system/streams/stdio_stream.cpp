#include "objects/system/streams/stdio_stream.h"

#include <unistd.h>

#include <algorithm>
#include <tuple>

namespace tolvex {

std::FILE* StdioStream::fileFor(Direction direction) {
  // Without a seek between the two, the C library mixes up what its buffer holds.
  if (direction_ != direction && direction_ != Direction::kNone) seek(position());
  direction_ = direction;
  return file_.get();
}

int64_t StdioStream::position() const {
  return ftello64(file_.get());
}

void StdioStream::seek(int64_t position) {
  fseeko64(file_.get(), position, SEEK_SET);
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
    bytes.resize(start + wanted);
    const size_t got = std::fread(&bytes[start], 1, wanted, fileFor(Direction::kReading));
    bytes.resize(start + got);
    if (got < wanted) break;
  }
  return bytes;
}

int StdioStream::get() {
  return std::fgetc(fileFor(Direction::kReading));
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
  return std::ungetc(byte, fileFor(Direction::kReading)) != EOF;
}

bool StdioStream::write(ByteSpan bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), fileFor(Direction::kWriting)) == bytes.size();
}

bool StdioStream::flush() {
  // Flushing after a read would throw away what was read ahead, and with it the position.
  return direction_ != Direction::kWriting || std::fflush(file_.get()) == 0;
}

std::string BinaryFileMode(std::string mode) {
  std::ranges::replace(mode, 't', 'b');
  if (mode.find('b') == std::string::npos) mode += 'b';
  return mode;
}

}  // namespace tolvex
