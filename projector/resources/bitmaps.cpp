#include "projector/resources/bitmaps.h"

#include "base/file.h"
#include "base/scope.h"
#include "framework/exception.h"
#include "framework/paths.h"
#include "imaging/codecs/bitmap_file.h"
#include "projector/resources/resource_loader.h"

namespace tolvex {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A bitmap selected into a device context of its own.
class BitmapDC {
 public:
  BitmapDC(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)), selection_(get(), bitmap) {
    GetObjectA(bitmap, sizeof info_, &info_);
  }

  HDC get() const { return dc_.get(); }
  int width() const { return info_.bmWidth; }
  int height() const { return info_.bmHeight; }

  void stretchTo(HDC target, const RECT& area, DWORD operation) const {
    StretchBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, get(),
               0, 0, width(), height(), operation);
  }

 private:
  UniqueDC dc_;
  ScopedSelection selection_;
  BITMAP info_{};
};

}  // namespace

UniqueBitmap LoadBitmapFile(const std::string& name) {
  const auto load = [&](HMODULE module, UINT flags) {
    return static_cast<HBITMAP>(
        LoadImageA(module, name.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_CREATEDIBSECTION));
  };
  if (const HBITMAP resource = load(GetModuleHandleA(nullptr), 0)) return UniqueBitmap(resource);
  // The system's loader would read as far as a damaged file's headers say.
  const auto file = ReadWholeFile(name);
  if (!file || !BitmapFileIsWhole(*file)) return nullptr;
  return UniqueBitmap(load(nullptr, LR_LOADFROMFILE));
}

UniqueBitmap LoadBackgroundBitmap(const char* name, const char* type,
                                  const std::string& temp_folder) {
  const std::string path = temp_folder + "Tolvex.BK";
  try {
    const auto bytes = FileExists(path) ? std::nullopt : LoadPackedResourceReporting(name, type);
    if (bytes) WriteFileOrThrow(path, *bytes);
  } catch (const CException& error) {
    ReportException(error);
  }
  return LoadBitmapFile(path);
}

void DrawStretchedBitmap(HDC dc, const RECT& area, HBITMAP bitmap) {
  const int saved = SaveDC(dc);
  const ScopeExit restore([&] { RestoreDC(dc, saved); });
  SetStretchBltMode(dc, COLORONCOLOR);
  BitmapDC(dc, bitmap).stretchTo(dc, area, SRCCOPY);
}

void DrawTransparentBitmap(HDC dc, const RECT& area, HBITMAP bitmap) {
  const BitmapDC picture(dc, bitmap);
  const UniqueBitmap mask_bitmap(CreateBitmap(picture.width(), picture.height(), 1, 1, nullptr));
  const BitmapDC mask(dc, mask_bitmap.get());
  // Copied into one bit a pixel, the background colour becomes white and all else black.
  SetBkColor(picture.get(), GetPixel(picture.get(), 0, picture.height() - 1));
  BitBlt(mask.get(), 0, 0, picture.width(), picture.height(), picture.get(), 0, 0, SRCCOPY);

  const int saved = SaveDC(dc);
  const ScopeExit restore([&] { RestoreDC(dc, saved); });
  SetStretchBltMode(dc, COLORONCOLOR);
  SetBkColor(dc, kWhite);
  SetTextColor(dc, kBlack);
  picture.stretchTo(dc, area, SRCINVERT);
  mask.stretchTo(dc, area, SRCAND);
  picture.stretchTo(dc, area, SRCINVERT);
}

}  // namespace tolvex
