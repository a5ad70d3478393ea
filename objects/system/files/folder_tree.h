// Paths as the disk spells them, and whole folders: listing, measuring and copying.
// A walk of a tree never follows a link to a folder (a reparse point, such as a junction or a
// symbolic link): what it leads to is not inside the tree, and may well be the tree itself.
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
  bool is_link = false;
  uint64_t size = 0;

  bool isWalkedInto() const { return is_directory && !is_link; }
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

// The sizes of all files in the folder and below it, links not followed.
uint64_t FolderSize(const std::string& folder);

// Makes the destination when it is missing, overwrites files there and stops at the first failure.
// The source is a normalised path. It is never copied into itself, and links to folders in it are
// left out.
bool CopyFolderTree(const std::string& source, const std::string& destination);

}  // namespace tolvex
