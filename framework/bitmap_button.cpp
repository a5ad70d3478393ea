#include "framework/bitmap_button.h"

#include "framework/application.h"

namespace tolvex {

bool CBitmapButton::LoadImages(UINT resource_id, int image_count) {
  images_.reset(static_cast<HBITMAP>(LoadImageA(GetAppInstance(), MAKEINTRESOURCEA(resource_id),
                                                IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
  BITMAP bitmap = {};
  if (!GetObjectA(images_.get(), sizeof bitmap, &bitmap)) return false;
  image_size_ = {bitmap.bmWidth / image_count, bitmap.bmHeight};
  return true;
}

void CBitmapButton::DrawImage(const DRAWITEMSTRUCT& item, int index) const {
  const RECT& area = item.rcItem;
  FillSolidRect(item.hDC, area, GetSysColor(COLOR_BTNFACE));
  if (!images_) return;
  const auto [width, height] = image_size_;
  const UniqueDC source(CreateCompatibleDC(item.hDC));
  const ScopedSelection selection(source.get(), images_.get());
  BitBlt(item.hDC, area.left + (Width(area) - width) / 2, area.top + (Height(area) - height) / 2,
         width, height, source.get(), index * width, 0, SRCCOPY);
}

}  // namespace tolvex
