/*
 * Maps the folder names that scripts use to paths. FindSpecialFolder lowers the name and looks it
 * up first in the table of shell folders, whose ids the shell turns into paths, and then among
 * four names answered from Windows calls, the environment or the registry. An unknown name gives
 * nothing, as does a folder that cannot be found.
 */
#include "objects/system/shell/special_folders.h"

#include "base/ascii.h"
#include "framework/item_list.h"
#include "framework/path_buffer.h"
#include "framework/registry.h"
#include "objects/system/shell/environment.h"

namespace tolvex {
namespace {

// Names must be in lower case here, since they are compared with a name already lowered: "Desktop
// All" matches as "desktop all".
constexpr std::pair<std::string_view, int> kShellFolders[] = {
    {"appdata", CSIDL_APPDATA},
    {"cookies", CSIDL_COOKIES},
    {"desktop", CSIDL_DESKTOPDIRECTORY},
    {"desktop all", CSIDL_COMMON_DESKTOPDIRECTORY},
    {"favorites", CSIDL_FAVORITES},
    {"fonts", CSIDL_FONTS},
    {"history", CSIDL_HISTORY},
    {"internet cache", CSIDL_INTERNET_CACHE},
    {"my documents", CSIDL_PERSONAL},
    {"nethood", CSIDL_NETHOOD},
    {"printers", CSIDL_PRINTERS},
    {"programs", CSIDL_PROGRAMS},
    {"programs all", CSIDL_COMMON_PROGRAMS},
    {"recent", CSIDL_RECENT},
    {"sendto", CSIDL_SENDTO},
    {"startmenu", CSIDL_STARTMENU},
    {"startmenu all", CSIDL_COMMON_STARTMENU},
    {"startup", CSIDL_STARTUP},
    {"startup all", CSIDL_COMMON_STARTUP},
    {"templates", CSIDL_TEMPLATES},
};

std::optional<std::string> ShellFolder(int id) {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, id, &items))) return std::nullopt;
  // The UniqueItemList takes over the list that the shell allocated.
  return PathOfItemList(UniqueItemList(items));
}

// TMP wins when both variables are set. The value is returned without a test that the folder
// exists.
std::optional<std::string> TempFolder() {
  if (auto folder = ReadEnvironmentVariable("TMP")) return folder;
  if (auto folder = ReadEnvironmentVariable("TEMP")) return folder;
  return ReadPath(GetWindowsDirectoryA);
}

std::optional<std::string> ProgramFilesFolder() {
  if (auto folder = ReadEnvironmentVariable("ProgramFiles")) return folder;
  const UniqueRegKey key =
      OpenRegistryKey(HKEY_LOCAL_MACHINE, R"(software\microsoft\windows\currentversion)");
  return ReadRegistryString(key.get(), "ProgramFilesDir");
}

}  // namespace

std::optional<std::string> FindSpecialFolder(std::string_view name) {
  const std::string wanted = ToLowerAscii(name);
  for (const auto& [folder_name, id] : kShellFolders) {
    // A match ends the search even when the shell has no path for it.
    if (wanted == folder_name) return ShellFolder(id);
  }
  if (wanted == "windows") return ReadPath(GetWindowsDirectoryA);
  if (wanted == "system") return ReadPath(GetSystemDirectoryA);
  if (wanted == "temp") return TempFolder();
  if (wanted == "program files") return ProgramFilesFolder();
  return std::nullopt;
}

}  // namespace tolvex
