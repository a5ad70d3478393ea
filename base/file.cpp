#include "base/file.h"

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace tolvex {

namespace {

// The folder that holds the file: what the path has before its name, or the current folder.
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const size_t end = path.find_last_of("\\/:");
  if (end == std::string::npos) return ".";
  // A root keeps its separator: C:\ is the root, where C: is the current folder of drive C.
  const bool root = end == 0 || path[end] == ':' || path[end - 1] == ':';
  return path.substr(0, root ? end + 1 : end);
#else
  const size_t end = path.rfind('/');
  if (end == std::string::npos) return ".";
  return path.substr(0, std::max<size_t>(end, 1));
#endif
}

}  // namespace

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
  // Growing by halves would want room for one and a half times the file, and in a 32-bit process
  // that runs out long before the memory does.
  const long position = std::ftell(file);
  const size_t length = FileLength(file);
  if (position >= 0 && length > static_cast<size_t>(position)) bytes.reserve(length - position);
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

bool WriteAll(std::FILE* file, ByteSpan bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
}

#ifdef _WIN32

// The system makes the name, and the empty file, in the target's own folder: a move within one
// volume is what makes the replacement whole or nothing.
std::optional<std::string> CreateFileBeside(const std::string& path) {
  char name[MAX_PATH];
  if (!GetTempFileNameA(FolderOf(path).c_str(), "tvx", 0, name)) return std::nullopt;
  return name;
}

namespace {

using MoveFileExFunction = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);

// Looked up, not imported: Windows 95 refuses to start a program that imports what it lacks.
MoveFileExFunction SystemMoveFileEx() {
  return reinterpret_cast<MoveFileExFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "MoveFileExA")));
}

// A device or a pipe, such as NUL, which has no content to keep.
bool IsStream(const std::string& path) {
  const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const std::unique_ptr<void, decltype(&CloseHandle)> owned(handle, CloseHandle);
  return GetFileType(handle) != FILE_TYPE_DISK;
}

}  // namespace

// Windows 9x has no working MoveFileEx. There the target is removed first: the new content is then
// whole on the disk already, under the other name, should the move fail.
bool ReplaceWithFile(const std::string& file, const std::string& target) {
  if (const MoveFileExFunction move_file_ex = SystemMoveFileEx()) {
    if (move_file_ex(file.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) return false;
  }
  return (DeleteFileA(target.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) &&
         MoveFileA(file.c_str(), target.c_str());
}

bool RemoveFile(const std::string& path) {
  return DeleteFileA(path.c_str());
}

#else

namespace {

bool IsStream(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

std::optional<std::string> CreateFileBeside(const std::string& path) {
  std::string name = FolderOf(path) + "/.tvxXXXXXX";
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return std::nullopt;
  close(descriptor);
  return name;
}

bool ReplaceWithFile(const std::string& file, const std::string& target) {
  return std::rename(file.c_str(), target.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return unlink(path.c_str()) == 0;
}

#endif

// What a device is given cannot be taken back, nor kept from it until it is whole.
ReplacementFile::ReplacementFile(const std::string& path) : target_(path) {
  if (!NamesOneFile(path)) return;
  if (IsStream(path)) {
    file_ = OpenStdioFile(path, "wb");
  } else if (auto name = CreateFileBeside(path)) {
    temporary_ = std::move(*name);
    file_ = OpenStdioFile(temporary_, "wb");
  }
}

ReplacementFile::~ReplacementFile() {
  file_.reset();
  if (!temporary_.empty()) RemoveFile(temporary_);
}

bool ReplacementFile::commit() {
  if (!file_ || !CloseWrittenFile(std::move(file_))) return false;
  if (temporary_.empty()) return true;
  if (!ReplaceWithFile(temporary_, target_)) return false;
  temporary_.clear();
  return true;
}

bool WriteWholeFile(const std::string& path, ByteSpan bytes) {
  ReplacementFile file(path);
  return file && WriteAll(file.get(), bytes) && file.commit();
}

}  // namespace tolvex
