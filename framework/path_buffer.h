// For the system calls that write a path into the caller's buffer and answer its length.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

// Calls `fill(buffer, size)`. Nothing when that fails or the path is longer than MAX_PATH allows.
std::optional<std::string> ReadPath(auto fill) {
  char path[MAX_PATH];
  const DWORD length = fill(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(path, length);
}

// A relative path resolved against the current folder, as it stands now.
inline std::optional<std::string> FullPathOf(const std::string& path) {
  return ReadPath([&](char* buffer, DWORD size) {
    return GetFullPathNameA(path.c_str(), size, buffer, nullptr);
  });
}

// The 8.3 form of a path that exists.
inline std::optional<std::string> ShortPathOf(const std::string& path) {
  return ReadPath(
      [&](char* buffer, DWORD size) { return GetShortPathNameA(path.c_str(), buffer, size); });
}

}  // namespace tolvex
