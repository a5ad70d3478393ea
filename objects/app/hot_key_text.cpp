#include "objects/app/hot_key_text.h"

#include <windows.h>

#include <algorithm>

#include "base/ascii.h"

namespace tolvex {
namespace {

using Name = std::pair<std::string_view, uint8_t>;

constexpr Name kModifiers[] = {
    {"CTRL", HotKey::kControl}, {"SHIFT", HotKey::kShift}, {"ALT", HotKey::kAlt}};
constexpr Name kExtendedKeys[] = {{"ins", VK_INSERT}, {"home", VK_HOME}, {"end", VK_END}};

HotKey ParsePart(std::string_view part) {
  for (const auto& [name, modifier] : kModifiers) {
    if (EqualsIgnoringCase(part, name)) return {.modifiers = modifier};
  }
  for (const auto& [name, key] : kExtendedKeys) {
    if (EqualsIgnoringCase(part, name)) return {HotKey::kExtended, key};
  }
  for (uint8_t key = VK_NUMPAD0; key <= VK_NUMPAD9; ++key) {
    if (EqualsIgnoringCase(part, "num " + std::to_string(key - VK_NUMPAD0))) return {.key = key};
  }
  for (uint8_t key = VK_F1; key <= VK_F12; ++key) {
    if (EqualsIgnoringCase(part, "f" + std::to_string(key - VK_F1 + 1))) return {.key = key};
  }
  if (part.empty()) return {};
  const uint8_t first = part[0];
  return {.key = static_cast<uint8_t>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first)};
}

std::string KeyName(HotKey hot_key) {
  constexpr LONG kExtendedScanCode = 1 << 24;
  LONG key_data = MapVirtualKeyA(hot_key.key, MAPVK_VK_TO_VSC) << 16;
  if (hot_key.modifiers & HotKey::kExtended) key_data |= kExtendedScanCode;
  char name[128] = "";
  GetKeyNameTextA(key_data, name, sizeof name);
  return name;
}

}  // namespace

HotKey ParseHotKeyText(std::string_view text) {
  HotKey hot_key;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('+', start), text.size());
    const HotKey part = ParsePart(text.substr(start, end - start));
    hot_key.modifiers |= part.modifiers;
    if (part.key) hot_key.key = part.key;
    start = end + 1;
  }
  return hot_key;
}

std::string FormatHotKeyText(HotKey hot_key) {
  if (!hot_key.modifiers && !hot_key.key) return "None";
  std::string text;
  const auto add = [&](std::string_view part) {
    if (!text.empty()) text += '+';
    text += part;
  };
  for (const auto& [name, modifier] : kModifiers) {
    if (hot_key.modifiers & modifier) add(name);
  }
  if (hot_key.key) add(KeyName(hot_key));
  return text;
}

}  // namespace tolvex
