// Paths as the disk spells them, and whole folders: listing, measuring and copying.
// Nothing here goes deeper than MAX_PATH, so a link that leads in a circle cannot keep it going.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

struct FolderEntry {
  std::string name;
  std::string path;
  bool is_directory = false;
  uint64_t size = 0;
};

bool PathExists(const std::string& path);

// Like "C:\".
bool IsDriveRoot(std::string_view path);

// The full path with every name that exists spelled as it is stored, and with no backslash at its
// end unless it is a drive's root. Nothing when it is too long.
std::optional<std::string> NormalizePath(const std::string& path);

// In the system's order and without "." and "..". Nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder);

// Replaces the target as a whole: a failure, a full disk among them, leaves it as it was.
bool CopyFileOver(const std::string& source, const std::string& target);

// The sizes of all files in the folder and below it.
uint64_t FolderSize(const std::string& folder);

// Makes the destination when it is missing, overwrites files there and stops at the first failure.
// The source is a normalised path. It is never copied into itself.
bool CopyFolderTree(const std::string& source, const std::string& destination);

}  // namespace tolvex
