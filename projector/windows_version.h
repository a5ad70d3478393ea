// Which Windows this is.
#pragma once

namespace tolvex {

enum class WindowsVersionKind {
  kUnknown = 0,
  kWin32s = 1,
  kWindows95 = 2,
  kWindows98 = 3,
  kWindowsMe = 4,
  kOtherNt = 5,
  kNt4 = 6,
  kWindows2000 = 7,
  kWindowsXp = 8,
};

WindowsVersionKind GetWindowsVersionKind();

}  // namespace tolvex
