#include "projector/resources/mapped_file.h"

#include "framework/file.h"

namespace tolvex {

MappedFile::MappedFile(const std::string& path)
    : file_(NullIfInvalid(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
  if (!file_) throw CFileException(path, GetLastError());
  size_ = GetFileSize(file_.get(), nullptr);
  if (size_ == 0) return;  // an empty file cannot be mapped

  const UniqueHandle mapping(
      CreateFileMappingA(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (mapping) view_.reset(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
  if (!view_) throw CFileException(path, GetLastError());
}

}  // namespace tolvex
