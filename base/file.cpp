#include "base/file.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvex {

#ifdef _WIN32

// tmpfile() would use the root of the current drive, which for a projector is often a CD.
UniqueFile CreateTemporaryFile() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, "tvx", 0, path)) return {};
  UniqueFile file = OpenStdioFile(path, "w+bD");  // D: deleted when closed
  if (!file) DeleteFileA(path);
  return file;
}

#else

UniqueFile CreateTemporaryFile() {
  return UniqueFile(std::tmpfile());
}

#endif

size_t FileLength(std::FILE* file) {
  const long position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long length = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  return length < 0 ? 0 : static_cast<size_t>(length);
}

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

bool CloseWrittenFile(UniqueFile file) {
  // Not every C library's fclose reports that its own flush failed.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) return false;
  return std::fclose(file.release()) == 0;
}

bool WriteWholeFile(const std::string& path, ByteSpan bytes) {
  UniqueFile file = OpenStdioFile(path, "wb");
  if (!file) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1) return false;
  return CloseWrittenFile(std::move(file));
}

}  // namespace tolvex
