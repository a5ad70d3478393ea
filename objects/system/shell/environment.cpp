#include "objects/system/shell/environment.h"

#include <cstring>

#include "base/bytes.h"
#include "framework/handles.h"

namespace tolvex {
namespace {

// Calls `fill(buffer, size)` once to learn the size, which is 0 after a failure, and once to fill.
std::optional<std::string> ReadMeasured(auto fill) {
  const DWORD size = fill(nullptr, 0);
  if (size == 0) return std::nullopt;
  std::string text(size + 1, '\0');  // the ANSI expansion may need one byte more than it says
  fill(text.data(), text.size());
  return std::string(UpToNul(text));
}

}  // namespace

std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
  return ReadMeasured([&](char* buffer, DWORD size) {
    return GetEnvironmentVariableA(name.c_str(), buffer, size);
  });
}

std::optional<std::vector<std::string>> EnvironmentVariableNames() {
  const UniqueHandleOf<char*, FreeEnvironmentStringsA> block(GetEnvironmentStringsA());
  if (!block) return std::nullopt;
  std::vector<std::string> names;
  for (const char* next = block.get(); *next; next += std::strlen(next) + 1) {
    const std::string_view entry = next;
    names.emplace_back(entry.substr(0, entry.find('=', 1)));
  }
  return names;
}

std::optional<std::string> ExpandEnvironmentText(const std::string& text) {
  return ReadMeasured([&](char* buffer, DWORD size) {
    return ExpandEnvironmentStringsA(text.c_str(), buffer, size);
  });
}

}  // namespace tolvex
