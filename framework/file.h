// A file being written, whose every failure is a CFileException that names it.
#pragma once

#include <windows.h>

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
  // A new or emptied file, which others may open as they like.
  static CFile Create(const std::string& path);

  void Write(ByteSpan bytes);

 private:
  explicit CFile(std::string path);
  void Check(bool succeeded) const;

  std::string path_;
  UniqueHandle handle_;
};

}  // namespace tolvex
