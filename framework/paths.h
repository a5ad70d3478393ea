// Files and folders on the disk, and the running executable's own place there.
#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/path_text.h"

namespace tolvex {

// True for a file that is not a folder. The name may hold wildcards.
bool FileExists(const std::string& path);

bool IsDirectory(const std::string& path);

// The full path of the running executable, or nothing when it cannot be read.
std::optional<std::string> GetExePath();

// Its folder, ending in a backslash. Throws CQivBaseException when it cannot be read.
std::string GetExeFolder();

// The path of a file or folder that exists below the executable's folder, or an empty text.
std::string ExeRelativePath(std::string_view relative_path);

// A new GUID in braces.
std::string NewGuidFolderName();

// Deletes a folder with everything in it. What cannot be deleted stays.
void DeleteFolderTree(const std::string& path);

// Creates or replaces a file. Throws CFileException when it cannot be written whole.
void WriteFileOrThrow(const std::string& path, ByteSpan bytes);

}  // namespace tolvex
