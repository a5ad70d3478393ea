/*
 * Sorts the system's version numbers into a WindowsVersionKind. The platform is tested before the
 * numbers, because 4.0 is Windows 95 on one platform and NT 4 on the other.
 */
#include "projector/windows_version.h"

#include <windows.h>

namespace tolvex {

using enum WindowsVersionKind;

// Asked each time, which costs less than a menu's opening that asks.
WindowsVersionKind GetWindowsVersionKind() {
  OSVERSIONINFOA info{.dwOSVersionInfoSize = sizeof info};
  if (!GetVersionExA(&info)) return kUnknown;
  const auto is = [&](DWORD major, DWORD minor) {
    return info.dwMajorVersion == major && info.dwMinorVersion == minor;
  };
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      return kWin32s;
    case VER_PLATFORM_WIN32_WINDOWS:
      if (is(4, 10)) return kWindows98;
      return is(4, 90) ? kWindowsMe : kWindows95;
    default:
      if (info.dwMajorVersion == 4) return kNt4;
      if (is(5, 0)) return kWindows2000;
      // NT releases without a name here, such as 5.2, give kOtherNt.
      return is(5, 1) ? kWindowsXp : kOtherNt;
  }
}

}  // namespace tolvex
