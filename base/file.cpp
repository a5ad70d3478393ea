#include "base/file.h"

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <unistd.h>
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

// The C library's own call for this uses functions that Windows 95 and NT 4 lack.
bool SetFileLength(std::FILE* file, int64_t length) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LONG high = static_cast<LONG>(length >> 32);
  const DWORD low = SetFilePointer(handle, static_cast<LONG>(length), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  return SetEndOfFile(handle);
}

#else

UniqueFile CreateTemporaryFile() {
  return UniqueFile(std::tmpfile());
}

bool SetFileLength(std::FILE* file, int64_t length) {
  return ftruncate(fileno(file), length) == 0;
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
