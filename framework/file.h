// An open file whose every failure is a CFileException that names it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "base/bytes.h"
#include "framework/exception.h"
#include "framework/handles.h"

namespace tolvex {

class CFileException : public CException {
 public:
  CFileException(const std::string& path, DWORD error);
};

class CFile {
 public:
  // For reading. Others may read the file meanwhile, but not write it.
  static CFile Open(const std::string& path);
  // A new or emptied file for writing, which others may open as they like.
  static CFile Create(const std::string& path);

  // Fills as much of the buffer as the file has left, and says how much that was.
  size_t Read(std::span<uint8_t> buffer);
  void Write(ByteSpan bytes);

  void Seek(uint64_t position);
  uint64_t GetLength() const;

 private:
  CFile(std::string path, DWORD access, DWORD sharing, DWORD disposition);
  void Check(bool succeeded) const;

  std::string path_;
  UniqueHandle handle_;
};

}  // namespace tolvex
