#include "framework/paths.h"

#include "framework/exception.h"
#include "framework/file.h"
#include "framework/guid.h"
#include "framework/handles.h"
#include "framework/path_buffer.h"

namespace tolvex {
namespace {

UniqueFindHandle FindFirst(const std::string& pattern, WIN32_FIND_DATAA& found) {
  return UniqueFindHandle(NullIfInvalid(FindFirstFileA(pattern.c_str(), &found)));
}

constexpr char kEverything[] = "*.*";

// Whether the system can search the folder: its path and the pattern must fit in MAX_PATH.
bool IsSearchable(const std::string& folder) {
  return folder.size() + sizeof kEverything <= MAX_PATH;
}

// A folder too deep to be searched goes up to the top of the tree under a short name, from where it
// can be. Both end in a backslash; gives where it now is.
std::string WithinReach(const std::string& folder, const std::string& top) {
  if (IsSearchable(folder)) return folder;
  const std::string from = folder.substr(0, folder.size() - 1);
  for (int number = 1; number < 1000; ++number) {
    const std::string moved = top + "~" + std::to_string(number);
    if (MoveFileA(from.c_str(), moved.c_str())) return moved + '\\';
  }
  return folder;
}

// `folder` ends in a backslash, and lies below `top` or is it.
void DeleteTree(const std::string& folder, const std::string& top) {
  WIN32_FIND_DATAA found;
  const UniqueFindHandle search = FindFirst(folder + kEverything, found);
  for (bool more = search != nullptr; more; more = FindNextFileA(search.get(), &found)) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = folder + name;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileA(path.c_str());
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      RemoveDirectoryA(path.c_str());  // the link goes; what it leads to is not ours
    } else if (IsDirectory(path)) {    // unless it was moved up and is gone already
      DeleteTree(WithinReach(path + '\\', top), top);
    }
  }
  RemoveDirectoryA(folder.c_str());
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
  DeleteTree(folder, folder);
}

void WriteFileOrThrow(const std::string& path, ByteSpan bytes) {
  CFile::Create(path).Write(bytes);
}

}  // namespace tolvex
