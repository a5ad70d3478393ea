#include "net/mime/mail_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#endif

#include <cstdio>

namespace tolvex {

#ifdef _WIN32

unsigned AnsiCodePage() {
  return GetACP();
}

unsigned ProcessNumber() {
  return GetCurrentProcessId();
}

unsigned Milliseconds() {
  return GetTickCount();
}

std::unique_ptr<ScratchFile> ScratchFile::Create() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, "tvx", 0, path)) return {};
  return std::unique_ptr<ScratchFile>(new ScratchFile(path));
}

#else

unsigned AnsiCodePage() {
  return 1252;
}

unsigned ProcessNumber() {
  return getpid();
}

unsigned Milliseconds() {
  return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

std::unique_ptr<ScratchFile> ScratchFile::Create() {
  std::error_code failed;
  std::string path = (std::filesystem::temp_directory_path(failed) / "tvxXXXXXX").string();
  const int descriptor = failed ? -1 : mkstemp(path.data());
  if (descriptor < 0) return {};
  close(descriptor);
  return std::unique_ptr<ScratchFile>(new ScratchFile(std::move(path)));
}

#endif

ScratchFile::~ScratchFile() {
  std::remove(path_.c_str());
}

}  // namespace tolvex
