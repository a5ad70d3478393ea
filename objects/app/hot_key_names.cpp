#include "objects/app/hot_key_names.h"

#include <windows.h>

namespace tolvex {
namespace {

std::string KeyName(HotKey hot_key) {
  constexpr LONG kExtendedScanCode = 1 << 24;
  LONG key_data = MapVirtualKeyA(hot_key.key, MAPVK_VK_TO_VSC) << 16;
  if (hot_key.modifiers & HotKey::kExtended) key_data |= kExtendedScanCode;
  char name[128] = "";
  GetKeyNameTextA(key_data, name, sizeof name);
  return name;
}

}  // namespace

std::string FormatHotKeyText(HotKey hot_key) {
  return HotKeyText(hot_key, hot_key.key ? KeyName(hot_key) : "");
}

}  // namespace tolvex
