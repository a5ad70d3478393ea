#include "projector/paths.h"

#include "framework/file.h"
#include "framework/guid.h"
#include "framework/handles.h"
#include "framework/path_buffer.h"
#include "projector/exceptions.h"

namespace tolvex {
namespace {

UniqueFindHandle FindFirst(const std::string& pattern, WIN32_FIND_DATAA& found) {
  return UniqueFindHandle(NullIfInvalid(FindFirstFileA(pattern.c_str(), &found)));
}

void DeleteContents(const std::string& folder) {
  WIN32_FIND_DATAA found;
  const UniqueFindHandle search = FindFirst(folder + "*.*", found);
  for (bool more = search != nullptr; more; more = FindNextFileA(search.get(), &found)) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = folder + name;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileA(path.c_str());
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      RemoveDirectoryA(path.c_str());  // the link goes; what it leads to is not ours
    } else {
      DeleteFolderTree(path);
    }
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  WIN32_FIND_DATAA found;
  return FindFirst(path, found) && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> GetExePath() {
  return ReadPath([](char* path, DWORD size) { return GetModuleFileNameA(nullptr, path, size); });
}

std::string GetExeFolder() {
  const auto path = GetExePath();
  if (!path) throw CQivBaseException();
  return AddTrailingBackslash(PathFolderPart(*path));
}

std::string ExeRelativePath(std::string_view relative_path) {
  // FileExists would take them as wildcards, and give a path that names no file.
  if (relative_path.find_first_of("*?") != std::string_view::npos) return "";
  while (relative_path.starts_with('\\')) relative_path.remove_prefix(1);
  const std::string path = GetExeFolder().append(relative_path);
  return FileExists(path) || IsDirectory(path) ? path : "";
}

std::string NewGuidFolderName() {
  GUID guid{};
  CoCreateGuid(&guid);
  return GuidText(guid);
}

void DeleteFolderTree(const std::string& path) {
  if (path.empty() || !IsDirectory(path)) return;
  const std::string folder = AddTrailingBackslash(path);
  DeleteContents(folder);
  RemoveDirectoryA(folder.c_str());
}

void WriteFileOrThrow(const std::string& path, ByteSpan bytes) {
  CFile::Create(path).Write(bytes);
}

}  // namespace tolvex
