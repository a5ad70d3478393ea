#include "objects/system/registry/reg_key_path.h"

#include <utility>

#include "base/ascii.h"

namespace tolvex {

std::optional<RootedKeyPath> SplitRootPath(std::string_view path) {
  using enum RegistryRoot;
  constexpr std::pair<std::string_view, RegistryRoot> kRoots[] = {
      {"HKCR", kClassesRoot},  {"HKCC", kCurrentConfig}, {"HKCU", kCurrentUser},
      {"HKLM", kLocalMachine}, {"HKU", kUsers},          {"HKPD", kPerformanceData},
      {"HKDD", kDynData},
  };
  const size_t backslash = path.find('\\');
  if (backslash == path.npos) return std::nullopt;
  for (const auto& [name, root] : kRoots) {
    if (EqualsIgnoringCase(path.substr(0, backslash), name)) {
      return RootedKeyPath{root, path.substr(backslash + 1)};
    }
  }
  return std::nullopt;
}

}  // namespace tolvex
