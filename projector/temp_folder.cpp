#include "projector/temp_folder.h"

#include <windows.h>

#include <utility>

#include "framework/exception.h"
#include "framework/paths.h"

namespace tolvex {
namespace {

constexpr size_t kLongestFolderPath = MAX_PATH - 12;  // room for a file name of 8.3

// Empty when the system names no usable folder.
std::string ParentFolder() {
  char path[MAX_PATH];
  const auto fits = [&](DWORD length) { return length > 0 && length < sizeof path; };
  const bool found = fits(GetEnvironmentVariableA("TMP", path, sizeof path)) ||
                     fits(GetEnvironmentVariableA("TEMP", path, sizeof path)) ||
                     fits(GetWindowsDirectoryA(path, sizeof path));
  return found ? path : "";
}

}  // namespace

void RunTempFolder::Delete() {
  if (!path_.empty()) DeleteFolderTree(std::exchange(path_, ""));
}

void RunTempFolder::Create() {
  const std::string parent = ParentFolder();
  if (parent.empty()) return;
  const std::string path = AddTrailingBackslash(parent) + NewGuidFolderName();
  // Windows makes no longer folder, and one that Wine makes could not be searched, nor deleted.
  if (path.size() > kLongestFolderPath) SetLastError(ERROR_FILENAME_EXCED_RANGE);
  if (path.size() > kLongestFolderPath || !CreateDirectoryA(path.c_str(), nullptr)) {
    throw CQivBaseException();
  }
  path_ = path + '\\';
}

}  // namespace tolvex
