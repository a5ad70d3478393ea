// Turning a frame's menus into owner-drawn ones, and what the frame is then asked about them.
//
// A converted item keeps its text in the menu, where accelerator tables and screen readers find it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolvex {

// The item data of a converted item. All the items of a popup carry its greatest widths.
struct ItemMetrics {
  uint8_t height = 0;  // 0 in a menu bar, whose height the system decides
  uint8_t accelerator_width = 0;
  uint16_t text_width = 0;

  bool isInMenuBar() const { return height == 0; }
};

// Menus get the flat look only while a window with this mark is in the foreground.
void SetOwnerDrawMenusFlag(HWND window, bool on);
bool HasOwnerDrawMenus(HWND window);

// Converts the items that are not yet converted, and measures them.
void PrepareMenuForOwnerDraw(HWND frame, HMENU menu, bool is_menu_bar);

// The same for the menu bar of a marked frame, which is then redrawn.
void PrepareFrameMenuBar(HWND frame);

bool IsOwnerDrawnMenu(HMENU menu);

void MeasureMenuItem(MEASUREITEMSTRUCT& item);

// The answer to WM_MENUCHAR.
LRESULT MatchMenuMnemonic(HMENU menu, char character, UINT menu_flags);

}  // namespace tolvex
