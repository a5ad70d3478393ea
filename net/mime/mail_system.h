// The little that mail messages need of the operating system, on Windows and in a native build.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

unsigned AnsiCodePage();
unsigned ProcessNumber();

// A clock that wraps around.
unsigned Milliseconds();

// A file of its own in the user's temporary folder, which the system removes when it is closed,
// even when the process ends abnormally. It holds an operating system handle, not a C stream, of
// which the C library has only a few hundred: a script may keep thousands of messages.
class ScratchFile {
 public:
  // The file, holding the bytes; null when it cannot be made or written.
  static std::unique_ptr<ScratchFile> Create(std::string_view bytes);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The bytes from start up to end, or nothing when they cannot be read.
  std::optional<std::string> read(size_t start, size_t end) const;

 private:
  ScratchFile(std::intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}

  std::intptr_t handle_;  // a HANDLE on Windows, a file descriptor elsewhere
  std::string path_;      // of a file that must be deleted by name, where the system cannot do it
};

}  // namespace tolvex
