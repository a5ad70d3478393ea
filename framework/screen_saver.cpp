#include "framework/screen_saver.h"

#include "framework/application.h"
#include "framework/path_buffer.h"
#include "framework/registry.h"

namespace tolvex {
namespace {

constexpr char kSetting[] = "SCRNSAVE.EXE";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kIniFile[] = "SYSTEM.INI";  // where Windows 9x keeps it
constexpr char kIniSection[] = "boot";

int QuerySetting(UINT action) {
  int value = 0;
  SystemParametersInfoA(action, 0, &value, 0);
  return value;
}

}  // namespace

bool InstallScreenSaver(const std::string& path) {
  const auto short_path = ShortPathOf(path);
  if (!short_path) return false;
  if (IsWindows9x()) {
    return WritePrivateProfileStringA(kIniSection, kSetting, path.c_str(), kIniFile);
  }
  const UniqueRegKey desktop = CreateRegistryKey(HKEY_CURRENT_USER, kDesktopKey);
  if (!WriteRegistryString(desktop.get(), kSetting, *short_path)) return false;
  SendNotifyMessageA(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
  SetScreenSaverActive(true);
  return true;
}

std::optional<std::string> GetScreenSaverPath() {
  const UniqueRegKey desktop = OpenRegistryKey(HKEY_CURRENT_USER, kDesktopKey);
  if (auto path = ReadRegistryString(desktop.get(), kSetting)) return path;
  char path[MAX_PATH];
  if (IsWindows9x() &&
      GetPrivateProfileStringA(kIniSection, kSetting, "", path, sizeof path, kIniFile) > 0) {
    return path;
  }
  return std::nullopt;
}

bool IsScreenSaverActive() {
  return QuerySetting(SPI_GETSCREENSAVEACTIVE) != 0;
}

bool SetScreenSaverActive(bool active) {
  return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_SENDCHANGE);
}

int GetScreenSaverTimeout() {
  return QuerySetting(SPI_GETSCREENSAVETIMEOUT);
}

bool SetScreenSaverTimeout(int seconds) {
  return SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, seconds, nullptr, SPIF_SENDCHANGE);
}

}  // namespace tolvex
