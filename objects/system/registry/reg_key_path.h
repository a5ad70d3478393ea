// The paths by which scripts name registry keys, such as "HKLM\Software\Tolvex".
#pragma once

#include <optional>
#include <string_view>

namespace tolvex {

enum class RegistryRoot {
  kClassesRoot,
  kCurrentConfig,
  kCurrentUser,
  kLocalMachine,
  kUsers,
  kPerformanceData,
  kDynData,
};

struct RootedKeyPath {
  RegistryRoot root;
  std::string_view subkey;  // empty for the root itself
};

// A path starts at a root when the text before its first backslash names one, in any letter case:
// HKCR, HKCC, HKCU, HKLM, HKU, HKPD or HKDD. Nothing for a path that does not, which names a key
// below some other.
std::optional<RootedKeyPath> SplitRootPath(std::string_view path);

}  // namespace tolvex
