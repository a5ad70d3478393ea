// Changes to INI files, made to the whole text in memory and written in the file's place at once.
// So a failure, a full disk among them, leaves the file as it was, and any number of changes cost
// one writing of the file, where the profile functions write it out again for each one.
//
// The files that the system keeps its own way, those it maps to the registry and Unicode ones,
// are changed through the profile functions, one change at a time.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tolvex {

struct ProfileChange {
  enum class Kind { kSetValue, kRemoveKey, kSetSection, kRemoveSection };

  Kind kind;
  std::string section;
  std::string key;                   // kSetValue, kRemoveKey
  std::string value;                 // kSetValue
  std::vector<std::string> entries;  // kSetSection, each "key=value"
};

// The file is named as for the profile functions: a bare name is in the Windows folder. True only
// when every change is in the file.
bool ChangeProfileFile(const std::string& file, std::span<const ProfileChange> changes);

}  // namespace tolvex
