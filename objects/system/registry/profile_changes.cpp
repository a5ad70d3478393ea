#include "objects/system/registry/profile_changes.h"

#include <windows.h>

#include <algorithm>

#include "base/file.h"
#include "objects/system/registry/ini_text.h"
#include "objects/system/registry/profile.h"

namespace tolvex {
namespace {

using Kind = ProfileChange::Kind;

constexpr char kMappedFilesKey[] =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\";

// Only files in the Windows folder are mapped, and those are named bare.
bool IsMappedToRegistry(const std::string& file) {
  HKEY key;
  const std::string path = kMappedFilesKey + file;
  if (file.find_first_of("\\/:") != std::string::npos ||
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key)) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

bool IsUnicode(std::string_view text) {
  return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::string StringList(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& entry : entries) list.append(entry).push_back('\0');
  list.push_back('\0');
  return list;
}

bool ChangeThroughSystem(const std::string& file, const ProfileChange& change) {
  const char* const section = change.section.c_str();
  const char* const key = change.key.c_str();
  switch (change.kind) {
    case Kind::kSetValue:
      return WritePrivateProfileStringA(section, key, change.value.c_str(), file.c_str());
    case Kind::kRemoveKey:
      return WritePrivateProfileStringA(section, key, nullptr, file.c_str());
    case Kind::kSetSection:
      return WritePrivateProfileSectionA(section, StringList(change.entries).c_str(), file.c_str());
    case Kind::kRemoveSection:
      return WritePrivateProfileSectionA(section, nullptr, file.c_str());
  }
  return false;
}

void Change(IniText& ini, const ProfileChange& change) {
  switch (change.kind) {
    case Kind::kSetValue:
      return ini.setValue(change.section, change.key, change.value);
    case Kind::kRemoveKey:
      return ini.removeKey(change.section, change.key);
    case Kind::kSetSection:
      return ini.setSection(change.section, change.entries);
    case Kind::kRemoveSection:
      return ini.removeSection(change.section);
  }
}

// Empty for a file that is not there yet. Nothing when it is there and cannot be read.
std::optional<std::string> CurrentText(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
      GetLastError() == ERROR_FILE_NOT_FOUND) {
    return "";
  }
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(AsText(*bytes));
}

bool ChangeEverySystemWay(const std::string& file, std::span<const ProfileChange> changes) {
  return std::ranges::all_of(
      changes, [&](const ProfileChange& change) { return ChangeThroughSystem(file, change); });
}

}  // namespace

bool ChangeProfileFile(const std::string& file, std::span<const ProfileChange> changes) {
  if (IsMappedToRegistry(file)) return ChangeEverySystemWay(file, changes);
  const std::string path = ProfileFilePath(file);
  const auto text = CurrentText(path);
  if (!text) return false;
  if (IsUnicode(*text)) return ChangeEverySystemWay(file, changes);

  IniText ini(*text);
  for (const ProfileChange& change : changes) Change(ini, change);
  const std::string changed = ini.text();
  // Nor is a file made for what changed nothing.
  return changed == IniText(*text).text() || WriteWholeFile(path, AsBytes(changed));
}

}  // namespace tolvex
