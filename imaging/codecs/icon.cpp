/*
 * Draws an icon file onto a canvas of the requested size and returns the result as a packed DIB.
 */
#include "imaging/codecs/icon.h"

#include "base/file.h"
#include "imaging/canvas.h"
#include "imaging/codecs/bitmap_file.h"

namespace tolvex {

std::optional<ImageData> IconCodec::read(const std::string& path, const LoadOptions& options) {
  const int width = options.width_or_index, height = options.height;
  // The system's loader would read as far as a damaged file's headers say.
  const auto file = ReadWholeFile(path);
  if (!file || !IconFileIsWhole(*file)) return std::nullopt;
  Canvas canvas(width, height);
  if (!canvas) return std::nullopt;
  const UniqueIcon icon(static_cast<HICON>(
      LoadImageA(nullptr, path.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE)));
  if (!icon) return std::nullopt;

  // The fill must come before the drawing, since DrawIconEx leaves the canvas as it was where the
  // icon is transparent.
  canvas.fill(options.background);
  DrawIconEx(canvas.dc(), 0, 0, icon.get(), width, height, 0, nullptr, DI_NORMAL);
  return BitmapToPackedDib(canvas.takeBitmap().get());
}

}  // namespace tolvex
