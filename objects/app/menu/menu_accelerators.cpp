#include "objects/app/menu/menu_accelerators.h"

#include <algorithm>
#include <vector>

#include "framework/menu_items.h"
#include "objects/app/hot_key_text.h"

namespace tolvex {
namespace {

std::string_view HotKeyTextOf(const MenuItem& item) {
  constexpr char kWhiteSpace[] = " \t\r\n\v\f";
  const std::string_view text = item.acceleratorText();
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
}

ACCEL ToAccelerator(HotKey hot_key, UINT id) {
  BYTE flags = FVIRTKEY;
  if (hot_key.modifiers & HotKey::kControl) flags |= FCONTROL;
  if (hot_key.modifiers & HotKey::kAlt) flags |= FALT;
  if (hot_key.modifiers & HotKey::kShift) flags |= FSHIFT;
  return {flags, hot_key.key, static_cast<WORD>(id)};
}

void CollectAccelerators(HMENU menu, std::vector<ACCEL>& entries) {
  for (const MenuItem& item : ReadMenuItems(menu)) {
    if (item.submenu) {
      CollectAccelerators(item.submenu, entries);
    } else if (const std::string_view text = HotKeyTextOf(item); !text.empty()) {
      entries.push_back(ToAccelerator(ParseHotKeyText(text), item.id));
    }
  }
}

}  // namespace

MenuAccelerators::MenuAccelerators(UniqueAccelerators table, MenuAcceleratorList& list)
    : table_(std::move(table)), list_(list) {
  list_.push_back(table_.get());
}

MenuAccelerators::~MenuAccelerators() {
  std::erase(list_, table_.get());
}

std::unique_ptr<MenuAccelerators> BuildMenuAccelerators(HMENU menu, MenuAcceleratorList& list) {
  std::vector<ACCEL> entries;
  CollectAccelerators(menu, entries);
  if (entries.empty()) return nullptr;
  UniqueAccelerators table(CreateAcceleratorTableA(entries.data(), entries.size()));
  return table ? std::make_unique<MenuAccelerators>(std::move(table), list) : nullptr;
}

bool TranslateMenuAccelerators(HWND window, const MenuAcceleratorList& list, MSG& message) {
  // A copy, since translating runs the handlers, which may change the list.
  return std::ranges::any_of(MenuAcceleratorList(list), [&](HACCEL table) {
    return TranslateAcceleratorA(window, table, &message) != 0;
  });
}

}  // namespace tolvex
