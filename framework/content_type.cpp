#include "framework/content_type.h"

#include "base/bytes.h"
#include "framework/handles.h"

namespace tolvex {

std::string ContentTypeOfFile(const std::string& path) {
  constexpr char kUnknownType[] = "application/octet-stream";
  const size_t dot = path.rfind('.');
  HKEY opened = nullptr;
  if (dot == std::string::npos ||
      RegOpenKeyExA(HKEY_CLASSES_ROOT, &path[dot], 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
    return kUnknownType;
  }
  const UniqueRegKey key(opened);
  BYTE type[64];
  DWORD size = sizeof type;
  if (RegQueryValueExA(key.get(), "Content Type", nullptr, nullptr, type, &size) != ERROR_SUCCESS) {
    return kUnknownType;
  }
  return std::string(UpToNul(AsText({type, size})));
}

}  // namespace tolvex
