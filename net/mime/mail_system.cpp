#include "net/mime/mail_system.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// Windows 95 may refuse to delete a file on its close; then it is deleted by its name.
std::unique_ptr<ScratchFile> ScratchFile::Create(std::string_view bytes) {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, "tvx", 0, path)) return {};
  const auto open = [&path](DWORD deletion) {
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | deletion, nullptr);
  };
  HANDLE handle = open(FILE_FLAG_DELETE_ON_CLOSE);
  const bool deletes_itself = handle != INVALID_HANDLE_VALUE;
  if (!deletes_itself) handle = open(0);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileA(path);
    return {};
  }
  std::unique_ptr<ScratchFile> file(
      new ScratchFile(reinterpret_cast<std::intptr_t>(handle), deletes_itself ? "" : path));
  constexpr size_t kPiece = 1 << 20;
  for (size_t done = 0; done < bytes.size();) {
    const DWORD wanted = std::min(bytes.size() - done, kPiece);
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, wanted, &written, nullptr) || written == 0) {
      return {};
    }
    done += written;
  }
  return file;
}

ScratchFile::~ScratchFile() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  if (!path_.empty()) DeleteFileA(path_.c_str());
}

std::optional<std::string> ScratchFile::read(size_t start, size_t end) const {
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  std::string bytes(end - start, '\0');
  // SetFilePointer takes the high half apart; Windows 95 has no SetFilePointerEx.
  LONG high = static_cast<LONG>(static_cast<uint64_t>(start) >> 32);
  SetLastError(NO_ERROR);
  const DWORD low =
      SetFilePointer(handle, static_cast<LONG>(start & 0xFFFFFFFF), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return std::nullopt;
  for (size_t done = 0; done < bytes.size();) {
    DWORD got = 0;
    if (!ReadFile(handle, bytes.data() + done, bytes.size() - done, &got, nullptr) || got == 0) {
      return std::nullopt;
    }
    done += got;
  }
  return bytes;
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

// Unlinked at once, so that the descriptor is the file's last reference.
std::unique_ptr<ScratchFile> ScratchFile::Create(std::string_view bytes) {
  std::error_code failed;
  std::string path = (std::filesystem::temp_directory_path(failed) / "tvxXXXXXX").string();
  const int descriptor = failed ? -1 : mkstemp(path.data());
  if (descriptor < 0) return {};
  unlink(path.c_str());
  std::unique_ptr<ScratchFile> file(new ScratchFile(descriptor, ""));
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return {};
    done += written;
  }
  return file;
}

ScratchFile::~ScratchFile() {
  close(static_cast<int>(handle_));
}

std::optional<std::string> ScratchFile::read(size_t start, size_t end) const {
  std::string bytes(end - start, '\0');
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t got =
        pread(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done, start + done);
    if (got <= 0) return std::nullopt;
    done += got;
  }
  return bytes;
}

#endif

}  // namespace tolvex
