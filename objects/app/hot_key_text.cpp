#include "objects/app/hot_key_text.h"

#include <algorithm>

#include "base/ascii.h"

namespace tolvex {
namespace {

using Name = std::pair<std::string_view, uint8_t>;

// The system's virtual key codes.
constexpr uint8_t kInsertKey = 0x2D;
constexpr uint8_t kHomeKey = 0x24;
constexpr uint8_t kEndKey = 0x23;
constexpr uint8_t kNumPad0 = 0x60;
constexpr uint8_t kNumPad9 = 0x69;
constexpr uint8_t kF1 = 0x70;
constexpr uint8_t kF12 = 0x7B;

constexpr Name kModifiers[] = {
    {"CTRL", HotKey::kControl}, {"SHIFT", HotKey::kShift}, {"ALT", HotKey::kAlt}};
constexpr Name kExtendedKeys[] = {{"ins", kInsertKey}, {"home", kHomeKey}, {"end", kEndKey}};

HotKey ParsePart(std::string_view part) {
  for (const auto& [name, modifier] : kModifiers) {
    if (EqualsIgnoringCase(part, name)) return {.modifiers = modifier};
  }
  for (const auto& [name, key] : kExtendedKeys) {
    if (EqualsIgnoringCase(part, name)) return {HotKey::kExtended, key};
  }
  for (uint8_t key = kNumPad0; key <= kNumPad9; ++key) {
    if (EqualsIgnoringCase(part, "num " + std::to_string(key - kNumPad0))) return {.key = key};
  }
  for (uint8_t key = kF1; key <= kF12; ++key) {
    if (EqualsIgnoringCase(part, "f" + std::to_string(key - kF1 + 1))) return {.key = key};
  }
  if (part.empty()) return {};
  const uint8_t first = part[0];
  return {.key = static_cast<uint8_t>(first >= 'a' && first <= 'z' ? first - 'a' + 'A' : first)};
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

std::string HotKeyText(HotKey hot_key, std::string_view key_name) {
  if (!hot_key.modifiers && !hot_key.key) return "None";
  std::string text;
  const auto add = [&](std::string_view part) {
    if (!text.empty()) text += '+';
    text += part;
  };
  for (const auto& [name, modifier] : kModifiers) {
    if (hot_key.modifiers & modifier) add(name);
  }
  if (hot_key.key) add(key_name);
  return text;
}

}  // namespace tolvex
