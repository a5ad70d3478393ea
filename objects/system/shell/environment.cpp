#include "objects/system/shell/environment.h"

#include <cstring>

#include "base/bytes.h"
#include "framework/ansi_text.h"
#include "framework/handles.h"

namespace tolvex {
namespace {

// A variable, its name and value together, and an expansion are each held in a counted string.
constexpr DWORD kLargestValue = kLongestAnsiText + 1;

// Calls `fill(buffer, size)`, which answers the size it needs when the buffer is too small, and 0
// for a failure. Grows the buffer while the answer does not fit. Nothing for what no buffer of the
// system can hold, which it would cut.
std::optional<std::string> ReadMeasured(auto fill) {
  for (DWORD size = fill(nullptr, 0); size != 0 && size <= kLargestValue;) {
    std::string text(size + 1, '\0');  // the ANSI expansion may need one byte more than it says
    const DWORD needed = fill(text.data(), text.size());
    if (needed <= text.size()) return std::string(UpToNul(text));
    size = needed;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadEnvironmentVariable(const std::string& name) {
  if (!AnsiText(name)) return std::nullopt;
  return ReadMeasured([&](char* buffer, DWORD size) {
    return GetEnvironmentVariableA(name.c_str(), buffer, size);
  });
}

bool WriteEnvironmentVariable(const std::string& name, const std::string& value) {
  const bool fits = AnsiText(name + '=' + value).has_value();
  return fits && SetEnvironmentVariableA(name.c_str(), value.c_str());
}

bool RemoveEnvironmentVariable(const std::string& name) {
  return AnsiText(name) && SetEnvironmentVariableA(name.c_str(), nullptr);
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
  if (!AnsiText(text)) return std::nullopt;
  return ReadMeasured([&](char* buffer, DWORD size) {
    return ExpandEnvironmentStringsA(text.c_str(), buffer, size);
  });
}

}  // namespace tolvex
