#include "imaging/canvas.h"

namespace tolvex {

Canvas::Canvas(int64_t width, int64_t height) {
  if (!IsPossibleImageSize(width, height, kTrueColorBits)) return;
  bounds_ = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  const ImageData shape{
      .info = {.header = {
                   .width = bounds_.right, .height = bounds_.bottom, .bit_count = kTrueColorBits}}};
  dc_.reset(CreateCompatibleDC(nullptr));
  if (!dc_) return;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc(), AsBitmapInfo(shape), DIB_RGB_COLORS, &bits, nullptr, 0));
  SelectObject(dc(), bitmap_.get());
}

void Canvas::fill(ColorRef color) {
  const UniqueBrush brush(CreateSolidBrush(color));
  FillRect(dc(), &bounds_, brush.get());
}

UniqueBitmap Canvas::takeBitmap() {
  dc_.reset();
  return std::move(bitmap_);
}

std::optional<ImageData> BitmapToPackedDib(HBITMAP bitmap) {
  BITMAP shape;
  if (!GetObjectA(bitmap, sizeof shape, &shape)) return std::nullopt;
  auto image = NewImageData(shape.bmWidth, shape.bmHeight, kTrueColorBits);
  if (!image) return std::nullopt;
  // The call writes to the header that it is given.
  BITMAPINFO request = *AsBitmapInfo(*image);
  if (!GetDIBits(ClientDC().get(), bitmap, 0, shape.bmHeight, image->bits.data(), &request,
                 DIB_RGB_COLORS)) {
    return std::nullopt;
  }
  return image;
}

}  // namespace tolvex
