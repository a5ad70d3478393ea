#include "projector/resources/extra_files.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/scope.h"
#include "framework/exception.h"
#include "framework/file.h"
#include "framework/handles.h"
#include "framework/paths.h"
#include "projector/resources/appended_data.h"
#include "projector/resources/mapped_file.h"

namespace tolvex {
namespace {

std::string ExtractionFolder(const std::string& temp_folder) {
  return temp_folder + "_extra\\";
}

bool InflateStreamToFile(ByteSpan content, const std::string& path) {
  CFile file = CFile::Create(path);
  const InflatedFile result =
      InflateArchiveFile(content, [&](ByteSpan piece) { file.Write(piece); });
  if (result.zlib_error) throw CZipException(result.zlib_error);
  return result.intact;
}

// Whether a file stands at the path under the very name that the path ends in. Another file can
// answer to it: one whose short alias the name is.
std::optional<bool> FoundUnderItsName(const std::string& path) {
  WIN32_FIND_DATAA found;
  const UniqueFindHandle search(NullIfInvalid(FindFirstFileA(path.c_str(), &found)));
  if (!search || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return EqualsIgnoringCase(found.cFileName, PathFileName(path));
}

bool ExtractArchiveFile(const std::string& path, ByteSpan content) {
  if (const auto own = FoundUnderItsName(path)) return *own;
  bool intact = false;
  // Half a file must not stay: the next request would take it for the whole.
  const ScopeExit discard([&] {
    if (!intact) DeleteFileA(path.c_str());
  });
  intact = InflateStreamToFile(content, path);
  return intact;
}

class DiskTarget final : public ExtractionTarget {
  void createFolder(const std::string& path) override { CreateDirectoryA(path.c_str(), nullptr); }

  bool extractFile(const std::string& path, ByteSpan content) override {
    return ExtractArchiveFile(path, content);
  }
};

}  // namespace

std::string ExtractExtraFile(const std::string& exe_path, std::string_view relative_path,
                             const std::string& temp_folder) try {
  std::string path(relative_path);
  std::ranges::replace(path, '/', '\\');
  const MappedFile exe(exe_path);
  const auto root = FindArchiveRoot(exe.bytes());
  if (!root) return ExeRelativePath(path);
  DiskTarget disk;
  return ExtractFromArchive(*root, path, ExtractionFolder(temp_folder), disk);
} catch (const CException& error) {
  ReportException(error);
  return "";
}

std::string ExtractExtraFile(std::string_view relative_path, const std::string& temp_folder) {
  return ExtractExtraFile(GetExePath().value_or(""), relative_path, temp_folder);
}

std::string GetAttachmentsFolder(const std::string& temp_folder) {
  const MappedFile exe(GetExePath().value_or(""));
  return FindArchiveRoot(exe.bytes()) ? ExtractionFolder(temp_folder) : GetExeFolder();
}

}  // namespace tolvex
