#include "framework/printing/page_picture.h"

#include <algorithm>

#include "base/scope.h"
#include "framework/window_functions.h"

namespace tolvex {
namespace {

constexpr int kFrameUnitsPerMillimetre = 100;
constexpr COLORREF kPaperColor = RGB(255, 255, 255);

SIZE CapsOf(HDC dc, int across, int down) {
  return {std::max(GetDeviceCaps(dc, across), 1), std::max(GetDeviceCaps(dc, down), 1)};
}

// A metafile starts with the screen's font, which in a printer's dots is too small to read.
UniqueFont LikeCurrentFont(HDC printer) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(printer, &metrics);
  LOGFONTA font{.lfHeight = metrics.tmHeight, .lfWeight = metrics.tmWeight};
  GetTextFaceA(printer, LF_FACESIZE, font.lfFaceName);
  return UniqueFont(CreateFontIndirectA(&font));
}

}  // namespace

PagePicture::PagePicture(HDC printer)
    : paper_(CapsOf(printer, PHYSICALWIDTH, PHYSICALHEIGHT)),
      resolution_(CapsOf(printer, LOGPIXELSX, LOGPIXELSY)) {
  const SIZE size = CapsOf(printer, HORZRES, VERTRES);
  printable_ = {0, 0, size.cx, size.cy};
  OffsetRect(&printable_, GetDeviceCaps(printer, PHYSICALOFFSETX),
             GetDeviceCaps(printer, PHYSICALOFFSETY));
  paper_ = {std::max(paper_.cx, printable_.right), std::max(paper_.cy, printable_.bottom)};
}

void PagePicture::Record(CView& view, CPrintInfo& info) {
  const SIZE size = CapsOf(info.dc.get(), HORZSIZE, VERTSIZE);
  const RECT frame = {0, 0, size.cx * kFrameUnitsPerMillimetre, size.cy * kFrameUnitsPerMillimetre};
  const HDC recorder = CreateEnhMetaFileA(info.dc.get(), nullptr, &frame, nullptr);
  if (!recorder) return;
  const ScopeExit finish([&] { drawing_.reset(CloseEnhMetaFile(recorder)); });
  const UniqueFont font = LikeCurrentFont(info.dc.get());
  const ScopedSelection selection(recorder, font.get());
  SetStretchBltMode(recorder, HALFTONE);  // or a picture that is made smaller would go dark
  view.OnPrint(recorder, info);
}

SIZE PagePicture::FitInto(SIZE room) const {
  // Dots need not be square.
  const int height = std::max(MulDiv(paper_.cy, resolution_.cx, resolution_.cy), 1);
  const int width_at_full_height = MulDiv(room.cy, paper_.cx, height);
  if (width_at_full_height <= room.cx) return {width_at_full_height, room.cy};
  return {room.cx, MulDiv(room.cx, height, paper_.cx)};
}

void PagePicture::Draw(HDC dc, const RECT& sheet) const {
  FillSolidRect(dc, sheet, kPaperColor);
  if (!drawing_) return;
  const auto x = [&](int dots) { return sheet.left + MulDiv(dots, Width(sheet), paper_.cx); };
  const auto y = [&](int dots) { return sheet.top + MulDiv(dots, Height(sheet), paper_.cy); };
  const RECT area = {x(printable_.left), y(printable_.top), x(printable_.right),
                     y(printable_.bottom)};
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  PlayEnhMetaFile(dc, drawing_.get(), &area);
  RestoreDC(dc, saved);
}

}  // namespace tolvex
