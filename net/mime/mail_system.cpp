#include "net/mime/mail_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <chrono>
#endif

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

// tmpfile() would use the root of the current drive, which for a projector is often a CD.
UniqueFile CreateTemporaryFile() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, "mai", 0, path)) return {};
  UniqueFile file = OpenStdioFile(path, "w+bD");  // D: deleted when closed
  if (!file) DeleteFileA(path);
  return file;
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

UniqueFile CreateTemporaryFile() {
  return UniqueFile(std::tmpfile());
}

#endif

}  // namespace tolvex
