#include "framework/file.h"

#include <utility>

#include "framework/system_error.h"

namespace tolvex {

CFileException::CFileException(const std::string& path, DWORD error)
    : CException(SystemErrorText(error) + path) {}

CFile::CFile(std::string path, DWORD access, DWORD sharing, DWORD disposition)
    : path_(std::move(path)),
      handle_(NullIfInvalid(CreateFileA(path_.c_str(), access, sharing, nullptr, disposition,
                                        FILE_ATTRIBUTE_NORMAL, nullptr))) {
  Check(handle_ != nullptr);
}

CFile CFile::Open(const std::string& path) {
  return {path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING};
}

CFile CFile::Create(const std::string& path) {
  return {path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS};
}

size_t CFile::Read(std::span<uint8_t> buffer) {
  DWORD count = 0;
  Check(ReadFile(handle_.get(), buffer.data(), buffer.size(), &count, nullptr));
  return count;
}

void CFile::Write(ByteSpan bytes) {
  if (bytes.empty()) return;
  DWORD count = 0;
  Check(WriteFile(handle_.get(), bytes.data(), bytes.size(), &count, nullptr));
  if (count != bytes.size()) throw CFileException(path_, ERROR_DISK_FULL);
}

void CFile::Seek(uint64_t position) {
  LONG high = static_cast<LONG>(position >> 32);
  const DWORD low = SetFilePointer(handle_.get(), static_cast<LONG>(position), &high, FILE_BEGIN);
  Check(low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR);
}

uint64_t CFile::GetLength() const {
  DWORD high = 0;
  const DWORD low = GetFileSize(handle_.get(), &high);
  Check(low != INVALID_FILE_SIZE || GetLastError() == NO_ERROR);
  return uint64_t{high} << 32 | low;
}

void CFile::Check(bool succeeded) const {
  if (!succeeded) throw CFileException(path_, GetLastError());
}

}  // namespace tolvex
