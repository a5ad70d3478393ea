#include "framework/content_type.h"

#include "framework/registry.h"

namespace tolvex {

std::string ContentTypeOfFile(const std::string& path) {
  constexpr char kUnknownType[] = "application/octet-stream";
  constexpr size_t kLongestType = 63;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return kUnknownType;
  const UniqueRegKey key = OpenRegistryKey(HKEY_CLASSES_ROOT, path.substr(dot));
  const std::optional<std::string> type = ReadRegistryString(key.get(), "Content Type");
  return type && type->size() <= kLongestType ? *type : kUnknownType;
}

}  // namespace tolvex
