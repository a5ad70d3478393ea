#include "base/file.h"

namespace tolvex {

std::optional<Bytes> ReadToEnd(std::FILE* file) {
  Bytes bytes;
  uint8_t piece[16384];
  while (const size_t count = std::fread(piece, 1, sizeof piece, file)) {
    Append(bytes, {piece, count});
  }
  if (std::ferror(file)) return std::nullopt;
  return bytes;
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  if (!file) return std::nullopt;
  return ReadToEnd(file.get());
}

bool WriteWholeFile(const std::string& path, ByteSpan bytes) {
  UniqueFile file = OpenStdioFile(path, "wb");
  if (!file) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1) return false;
  return std::fclose(file.release()) == 0;
}

}  // namespace tolvex
