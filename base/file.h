// Files through the C library. Paths are in the ANSI code page.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace tolvex {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

inline UniqueFile OpenStdioFile(const std::string& path, const char* mode) {
  return UniqueFile(std::fopen(path.c_str(), mode));
}

// An empty binary file for reading and writing, deleted when it is closed. Null on failure.
UniqueFile CreateTemporaryFile();

// The size of an open file, whose position stays as it is. 0 when it cannot be told.
size_t FileLength(std::FILE* file);

// Cuts or extends an open file to the length, beneath the C library, whose buffer must be empty.
// The file's position is then unknown. False when the system refuses.
bool SetFileLength(std::FILE* file, int64_t length);

// Everything from the current position on, or nothing when a read fails.
std::optional<Bytes> ReadToEnd(std::FILE* file);

std::optional<Bytes> ReadWholeFile(const std::string& path);

// True only when all that was written to the file has reached it.
bool CloseWrittenFile(UniqueFile file);

// Creates or replaces the file. True only when every byte was written and the file closed well.
bool WriteWholeFile(const std::string& path, ByteSpan bytes);

}  // namespace tolvex
