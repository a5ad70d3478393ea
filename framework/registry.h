// Registry keys and values. A call that fails leaves its reason in GetLastError(), and a null key
// simply fails, so that opening and reading can be written as one expression.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/bytes.h"
#include "framework/handles.h"

namespace tolvex {

struct RegistryValue {
  DWORD type = REG_NONE;
  Bytes data;
};

UniqueRegKey OpenRegistryKey(HKEY parent, const std::string& path, REGSAM access = KEY_READ);

// Opens the key, making it and the keys on its path when they are missing.
UniqueRegKey CreateRegistryKey(HKEY parent, const std::string& path,
                               REGSAM access = KEY_READ | KEY_WRITE);

// In all of these the empty name is the key's default value.
std::optional<RegistryValue> ReadRegistryValue(HKEY key, const std::string& name);

// A value of one of the two string types, up to its terminator if it has one. Nothing is expanded.
std::optional<std::string> ReadRegistryString(HKEY key, const std::string& name);

bool WriteRegistryValue(HKEY key, const std::string& name, DWORD type, ByteSpan data);
bool WriteRegistryString(HKEY key, const std::string& name, const std::string& text);

}  // namespace tolvex
