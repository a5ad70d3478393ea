#include "framework/file.h"

#include <utility>

#include "framework/system_error.h"

namespace tolvex {

CFileException::CFileException(const std::string& path, DWORD error)
    : CException(SystemErrorText(error) + path) {}

CFile::CFile(std::string path)
    : path_(std::move(path)),
      handle_(NullIfInvalid(CreateFileA(path_.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr))) {
  Check(handle_ != nullptr);
}

CFile CFile::Create(const std::string& path) {
  return CFile(path);
}

void CFile::Write(ByteSpan bytes) {
  if (bytes.empty()) return;
  DWORD count = 0;
  Check(WriteFile(handle_.get(), bytes.data(), bytes.size(), &count, nullptr));
  if (count != bytes.size()) throw CFileException(path_, ERROR_DISK_FULL);
}

void CFile::Check(bool succeeded) const {
  if (!succeeded) throw CFileException(path_, GetLastError());
}

}  // namespace tolvex
