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

// False for a path with a NUL inside, which would name the file of the text before it.
inline bool NamesOneFile(const std::string& path) {
  return path.find('\0') == std::string::npos;
}

inline UniqueFile OpenStdioFile(const std::string& path, const char* mode) {
  return NamesOneFile(path) ? UniqueFile(std::fopen(path.c_str(), mode)) : nullptr;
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

// True only when every byte went out. A C stream may keep them, and its error, until it is flushed.
bool WriteAll(std::FILE* file, ByteSpan bytes);

// A new empty file in the folder of the path, for a content that is to take the path's place.
std::optional<std::string> CreateFileBeside(const std::string& path);

// Puts the file in the target's place, replacing what was there in one step where the system can.
bool ReplaceWithFile(const std::string& file, const std::string& target);

bool RemoveFile(const std::string& path);

// The new content of a file, written into a file of its own beside it, which takes the file's
// place only once all of it is there. So a failure at any point, a full disk among them, leaves
// the file as it was, and never half written. A device, such as NUL, is written directly.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& path);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();  // an uncommitted new content is thrown away

  // Null when the new file could not be made, for one where the folder cannot be written or a
  // path with a NUL inside.
  std::FILE* get() const { return file_.get(); }
  explicit operator bool() const { return file_ != nullptr; }

  // True only when every byte written reached the disk and the file now holds them.
  bool commit();

 private:
  std::string target_;
  std::string temporary_;
  UniqueFile file_;
};

// Creates or replaces the file as a whole, as ReplacementFile does.
bool WriteWholeFile(const std::string& path, ByteSpan bytes);

}  // namespace tolvex
