// What the fuzz targets demand of every path that is to be written.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvex {

inline constexpr char kFuzzFolder[] = "T\\";

inline void RequireInsideFolder(std::string path) {
  for (char& c : path) c = c == '\\' ? '/' : c;
  if (*std::filesystem::path(path).lexically_normal().begin() != "T") std::abort();
}

}  // namespace tolvex
