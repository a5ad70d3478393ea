// The little that mail messages need of the operating system, on Windows and in a native build.
#pragma once

#include <memory>
#include <string>

namespace tolvex {

unsigned AnsiCodePage();
unsigned ProcessNumber();

// A clock that wraps around.
unsigned Milliseconds();

// An empty file of its own in the user's temporary folder, removed with the object. Nothing holds
// it open, so that a script may keep thousands of messages.
class ScratchFile {
 public:
  // Null when no file can be made.
  static std::unique_ptr<ScratchFile> Create();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  explicit ScratchFile(std::string path) : path_(std::move(path)) {}

  std::string path_;
};

}  // namespace tolvex
