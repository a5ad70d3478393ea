// The colours and the drawing aids that menu items and the windows around them share.
#pragma once

#include <windows.h>

#include "framework/handles.h"
#include "projector/menus/hls.h"

namespace tolvex {

// Tints of the system's colours as they are when this is made.
struct MenuColors {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  COLORREF border = GetSysColor(COLOR_3DDKSHADOW);

  COLORREF icon_column = HlsTransform(face, 20, 0);
  COLORREF text_area = HlsTransform(face, 75, 0);
  COLORREF faint = HlsTransform(face, -18, 0);  // separators and disabled text
  COLORREF selection = HlsTransform(highlight, 70, -57);
  COLORREF disabled_selection = HlsTransform(face, 73, 0);
  COLORREF selected_check = HlsTransform(highlight, 50, -50);
  COLORREF icon_shadow = HlsTransform(highlight, 50, -66);
  COLORREF disabled_icon = HlsTransform(face, -27, 0);
};

// Draws a rectangle of the target off the screen, in the target's coordinates, and copies it there
// when the scope ends.
class CBufferDC {
 public:
  CBufferDC(HDC target, const RECT& rect);
  ~CBufferDC();

  HDC get() const { return dc_.get(); }

 private:
  HDC target_;
  RECT rect_;
  UniqueDC dc_;
  UniqueBitmap bitmap_;
  ScopedSelection selection_;
};

// Keeps the menus' font selected, or the bold variant of it.
class [[nodiscard]] ScopedMenuFont {
 public:
  ScopedMenuFont(HDC dc, bool bold);

 private:
  UniqueFont font_;
  ScopedSelection selection_;
};

// A line of one pixel along the inside of the rectangle.
void OutlineRect(HDC dc, const RECT& rect, COLORREF color);

// What the screen shows there, or null.
UniqueBitmap CopyScreenBitmap(const RECT& rect);

// Darkens the right and bottom edges of the rectangle. What lies under them is read from
// `background`, which may be the target itself.
void DrawMenuShadow(HDC background, HDC target, const RECT& rect);

}  // namespace tolvex
