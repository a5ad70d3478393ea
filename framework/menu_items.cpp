#include "framework/menu_items.h"

namespace tolvex {

std::vector<MenuItem> ReadMenuItems(HMENU menu) {
  constexpr size_t kMaxTextLength = 255;
  std::vector<MenuItem> items;
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    char text[kMaxTextLength + 1] = "";
    MENUITEMINFOA info = {.cbSize = sizeof info,
                          .fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU,
                          .dwTypeData = text,
                          .cch = sizeof text};
    if (!GetMenuItemInfoA(menu, position, TRUE, &info)) continue;
    items.push_back(
        {static_cast<UINT>(position), info.wID, info.fType, info.fState, info.hSubMenu, text});
  }
  return items;
}

}  // namespace tolvex
