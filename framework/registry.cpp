#include "framework/registry.h"

namespace tolvex {
namespace {

bool Succeeded(LONG status) {
  SetLastError(status);
  return status == ERROR_SUCCESS;
}

}  // namespace

UniqueRegKey OpenRegistryKey(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  if (!Succeeded(RegOpenKeyExA(parent, path.c_str(), 0, access, &key))) return nullptr;
  return UniqueRegKey(key);
}

UniqueRegKey CreateRegistryKey(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LONG status = RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      access, nullptr, &key, nullptr);
  return UniqueRegKey(Succeeded(status) ? key : nullptr);
}

std::optional<RegistryValue> ReadRegistryValue(HKEY key, const std::string& name) {
  constexpr size_t kFirstGuess = 256;
  RegistryValue value{.data = Bytes(kFirstGuess)};
  for (;;) {
    DWORD size = value.data.size();
    const LONG status =
        RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    if (status == ERROR_MORE_DATA) {
      // Performance data does not say how much room it needs.
      value.data.resize(size > value.data.size() ? size : 2 * value.data.size());
      continue;
    }
    if (!Succeeded(status)) return std::nullopt;
    value.data.resize(size);
    return value;
  }
}

std::optional<std::string> ReadRegistryString(HKEY key, const std::string& name) {
  const std::optional<RegistryValue> value = ReadRegistryValue(key, name);
  if (!value) return std::nullopt;
  if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  return std::string(UpToNul(AsText(value->data)));
}

bool WriteRegistryValue(HKEY key, const std::string& name, DWORD type, ByteSpan data) {
  return Succeeded(RegSetValueExA(key, name.c_str(), 0, type, data.data(), data.size()));
}

bool WriteRegistryString(HKEY key, const std::string& name, const std::string& text) {
  return WriteRegistryValue(key, name, REG_SZ, AsBytes({text.c_str(), text.size() + 1}));
}

}  // namespace tolvex
