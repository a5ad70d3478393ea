#include "objects/system/registry/string_list.h"

#include <algorithm>

namespace tolvex {

std::vector<std::string> SplitStringList(std::string_view list) {
  std::vector<std::string> strings;
  while (!UpToNul(list).empty()) {
    const std::string& added = strings.emplace_back(UpToNul(list));
    list.remove_prefix(std::min(added.size() + 1, list.size()));
  }
  return strings;
}

void TerminateStringList(Bytes& list) {
  using namespace std::string_view_literals;
  if (list.size() < 2) list.resize(list.size() + 2);
  while (!AsText(list).ends_with("\0\0"sv)) list.push_back(0);
}

}  // namespace tolvex
