// Painting the items of owner-drawn menus.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolvex {

// The answer to WM_DRAWITEM.
void DrawMenuItem(const DRAWITEMSTRUCT& request, HWND frame);

// What the border of a popup needs to know about the items.
struct PaintedItems {
  RECT open_bar_item{};  // its frame, on the screen; empty while none is open
  uint8_t count = 0;     // wraps around
};
const PaintedItems& GetPaintedItems();

}  // namespace tolvex
