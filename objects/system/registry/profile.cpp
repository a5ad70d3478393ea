/*
 * Wraps the system's profile functions so that answers of any length come back whole. Each read
 * first checks through FitsProfile that its texts can be passed, and then calls the system through
 * ReadWhole.
 */
#include "objects/system/registry/profile.h"

#include <windows.h>

#include <algorithm>

#include "base/path_text.h"
#include "framework/ansi_text.h"
#include "framework/path_buffer.h"
#include "objects/system/registry/string_list.h"

namespace tolvex {
namespace {

// These functions never say how much room they need: they cut their answer one or two bytes before
// the buffer's end.
std::string ReadWhole(auto read) {
  for (std::string answer(1024, '\0');; answer.resize(2 * answer.size())) {
    const DWORD length = read(answer.data(), answer.size());
    // In 1024 bytes an answer of up to 1021 is taken as whole. One of 1022 or 1023 may have been
    // cut, so the system is asked again with 2048. The length decides where the copy ends, which
    // keeps the NULs between the entries of a list.
    if (length + 2 < answer.size()) return answer.substr(0, length);
  }
}

}  // namespace

std::string ProfileFilePath(const std::string& file) {
  // "a.ini" becomes a file in the Windows folder, while ".\a.ini" stays as it is. If that folder
  // cannot be found, the bare name is returned.
  if (file.empty() || file.find_first_of("\\/:") != std::string::npos) return file;
  const std::optional<std::string> windows = ReadPath(GetWindowsDirectoryA);
  return windows ? AddTrailingBackslash(*windows) + file : file;
}

// The file name has to pass as a path, and the other texts only as text. With no other texts, the
// path alone decides.
bool FitsProfile(const std::string& file, std::initializer_list<const std::string*> texts) {
  return AnsiPath(file) && std::ranges::all_of(texts, [](const std::string* text) {
           return AnsiText(*text).has_value();
         });
}

std::optional<std::string> ReadProfileText(const std::string& file, const std::string& section,
                                           const std::string& key, const char* fallback) {
  if (!FitsProfile(file, {&section, &key})) return std::nullopt;
  return ReadWhole([&](char* buffer, DWORD size) {
    return GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buffer, size,
                                    file.c_str());
  });
}

std::optional<std::vector<std::string>> ReadProfileSection(const std::string& file,
                                                           const std::string& section) {
  if (!FitsProfile(file, {&section})) return std::nullopt;
  return SplitStringList(ReadWhole([&](char* buffer, DWORD size) {
    return GetPrivateProfileSectionA(section.c_str(), buffer, size, file.c_str());
  }));
}

std::optional<std::vector<std::string>> ReadProfileSectionNames(const std::string& file) {
  if (!FitsProfile(file, {})) return std::nullopt;
  return SplitStringList(ReadWhole([&](char* buffer, DWORD size) {
    return GetPrivateProfileSectionNamesA(buffer, size, file.c_str());
  }));
}

}  // namespace tolvex
