// A whole file as bytes in memory, of which only those that are looked at are ever read.
#pragma once

#include <string>

#include "base/bytes.h"
#include "framework/handles.h"

namespace tolvex {

class MappedFile {
 public:
  // Throws CFileException. Nobody can write to the file while this lives.
  explicit MappedFile(const std::string& path);

  ByteSpan bytes() const { return {static_cast<const uint8_t*>(view_.get()), size_}; }

 private:
  UniqueHandle file_;
  UniqueHandleOf<void*, UnmapViewOfFile> view_;
  size_t size_ = 0;
};

}  // namespace tolvex
