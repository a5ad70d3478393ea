#include "objects/system/files/folder_tree.h"

#include <algorithm>
#include <utility>

#include "base/file.h"
#include "framework/handles.h"
#include "framework/path_buffer.h"
#include "framework/paths.h"

namespace tolvex {
namespace {

constexpr size_t kDriveRootLength = 3;

std::string StoredName(const std::string& path, const std::string& written_name) {
  // A search would take these for a pattern, and answer with the name of some other file.
  constexpr std::string_view kWildcards = "*?<>\"";
  if (written_name.find_first_of(kWildcards) != std::string::npos) return written_name;
  WIN32_FIND_DATAA found;
  const UniqueFindHandle search(NullIfInvalid(FindFirstFileA(path.c_str(), &found)));
  return search ? found.cFileName : written_name;
}

// Network paths stay as they are, since their servers and shares cannot be looked up this way.
std::string NormalizePathCase(const std::string& full_path) {
  std::string path = full_path.substr(0, kDriveRootLength);
  const bool has_drive = IsDriveRoot(path);
  if (!has_drive) path = full_path.substr(0, full_path.find_first_not_of('\\'));
  std::string separator;
  for (const std::string& name : SplitPath(full_path.substr(path.size()))) {
    path += std::exchange(separator, "\\");
    path += has_drive ? StoredName(path + name, name) : name;
  }
  return path;
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
  const std::string prefix = AddTrailingBackslash(folder);
  return lstrcmpiA(AddTrailingBackslash(path).substr(0, prefix.size()).c_str(), prefix.c_str()) ==
         0;
}

bool CopyContents(const std::string& source, const std::string& destination) {
  const auto entries = ListFolder(source);
  if (!entries) return false;
  if (!IsDirectory(destination) && !CreateDirectoryA(destination.c_str(), nullptr)) return false;
  return std::ranges::all_of(*entries, [&](const FolderEntry& entry) -> bool {
    const std::string target = AddTrailingBackslash(destination) + entry.name;
    if (target.size() >= MAX_PATH) return false;
    if (entry.is_directory) return !entry.isWalkedInto() || CopyContents(entry.path, target);
    return CopyFileOver(entry.path, target);
  });
}

}  // namespace

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDriveRoot(std::string_view path) {
  return path.size() == kDriveRootLength && path.ends_with(":\\");
}

std::optional<std::string> NormalizePath(const std::string& path) {
  const auto full_path = ReadPath([&](char* buffer, DWORD size) {
    return GetFullPathNameA(path.c_str(), size, buffer, nullptr);
  });
  if (!full_path) return std::nullopt;
  // Short names grow into long ones.
  std::string normalized = NormalizePathCase(*full_path);
  if (normalized.size() >= MAX_PATH) return std::nullopt;
  return normalized;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
  const std::string prefix = AddTrailingBackslash(folder);
  const std::string pattern = prefix + '*';
  if (pattern.size() >= MAX_PATH) return std::nullopt;

  WIN32_FIND_DATAA found;
  const UniqueFindHandle search(NullIfInvalid(FindFirstFileA(pattern.c_str(), &found)));
  // An empty root has not even "." to be found.
  if (!search && GetLastError() != ERROR_FILE_NOT_FOUND) return std::nullopt;

  std::vector<FolderEntry> entries;
  for (bool more = search != nullptr; more; more = FindNextFileA(search.get(), &found)) {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    entries.push_back({
        .name = name,
        .path = prefix + name,
        .is_directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
        .is_link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
        .size = uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow,
    });
  }
  return entries;
}

bool CopyFileOver(const std::string& source, const std::string& target) {
  const auto copy = CreateFileBeside(target);
  if (!copy) return false;
  if (CopyFileA(source.c_str(), copy->c_str(), FALSE) && ReplaceWithFile(*copy, target)) {
    return true;
  }
  RemoveFile(*copy);
  return false;
}

uint64_t FolderSize(const std::string& folder) {
  const auto entries = ListFolder(folder);
  if (!entries) return 0;
  uint64_t total = 0;
  for (const FolderEntry& entry : *entries) {
    total += entry.size + (entry.isWalkedInto() ? FolderSize(entry.path) : 0);
  }
  return total;
}

bool CopyFolderTree(const std::string& source, const std::string& destination) {
  const auto target = NormalizePath(destination);
  return target && !IsSameOrInside(*target, source) && CopyContents(source, *target);
}

}  // namespace tolvex
