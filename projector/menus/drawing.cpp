#include "projector/menus/drawing.h"

#include "framework/gui_font.h"
#include "framework/window_functions.h"
#include "projector/menus/shadow.h"

namespace tolvex {
namespace {

UniqueFont CreateMenuFont(bool bold) {
  LOGFONTA font = DefaultGuiFont();
  if (bold) font.lfWeight = FW_BOLD;
  return UniqueFont(CreateFontIndirectA(&font));
}

}  // namespace

CBufferDC::CBufferDC(HDC target, const RECT& rect)
    : target_(target),
      rect_(rect),
      dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, Width(rect), Height(rect))),
      selection_(get(), bitmap_.get()) {
  SetWindowOrgEx(get(), rect.left, rect.top, nullptr);
}

CBufferDC::~CBufferDC() {
  BitBlt(target_, rect_.left, rect_.top, Width(rect_), Height(rect_), get(), rect_.left, rect_.top,
         SRCCOPY);
}

ScopedMenuFont::ScopedMenuFont(HDC dc, bool bold)
    : font_(CreateMenuFont(bold)), selection_(dc, font_.get()) {}

void OutlineRect(HDC dc, const RECT& rect, COLORREF color) {
  Draw3dRect(dc, rect, color, color);
}

UniqueBitmap CopyScreenBitmap(const RECT& rect) {
  const ClientDC screen;
  const UniqueDC memory(CreateCompatibleDC(screen.get()));
  UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), Width(rect), Height(rect)));
  if (!memory || !bitmap) return nullptr;
  const ScopedSelection selection(memory.get(), bitmap.get());
  BitBlt(memory.get(), 0, 0, Width(rect), Height(rect), screen.get(), rect.left, rect.top, SRCCOPY);
  return bitmap;
}

void DrawMenuShadow(HDC background, HDC target, const RECT& rect) {
  for (const ShadowPixel& pixel : ShadowPixels(Width(rect), Height(rect))) {
    const int x = rect.left + pixel.x, y = rect.top + pixel.y;
    const COLORREF color = GetPixel(background, x, y);
    if (color != CLR_INVALID) SetPixelV(target, x, y, ShadeColor(color, pixel.depth));
  }
}

}  // namespace tolvex
