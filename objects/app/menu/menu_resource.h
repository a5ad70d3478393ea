// The menus that a builder packs into the executable as "MENUS" resources.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace tolvex {

// Their resource type.
inline constexpr char kMenuResourceType[] = "MENUS";

// Popups within popups. Windows itself shows no more.
inline constexpr int kMaxMenuDepth = 25;

struct StoredMenuItem {
  static constexpr uint32_t kSeparator = 0x01;
  static constexpr uint32_t kPopup = 0x02;
  static constexpr uint32_t kDisabled = 0x04;
  static constexpr uint32_t kChecked = 0x08;
  static constexpr uint32_t kGrayed = 0x10;
  static constexpr uint32_t kDefault = 0x40;

  uint32_t flags = 0;
  std::string command;
  std::string caption;
  std::string icon_file;
  std::vector<StoredMenuItem> items;  // of a popup
};

// The items of the menu bar. Nothing when a count promises more than there is, or the popups are
// nested too deeply.
std::optional<std::vector<StoredMenuItem>> ParseMenuResource(ByteSpan data);

}  // namespace tolvex
