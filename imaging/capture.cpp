#include "imaging/capture.h"

#include "base/scope.h"
#include "framework/com.h"
#include "framework/exception.h"
#include "framework/file.h"
#include "framework/pixel_rects.h"
#include "imaging/canvas.h"
#include "imaging/capture_area.h"
#include "imaging/codecs/bmp.h"

namespace tolvex {
namespace {

Canvas CanvasFor(const PixelRect& area) {
  return {int64_t{area.right} - area.left, int64_t{area.bottom} - area.top};
}

// All monitors. A system older than several of them knows only the one screen.
RECT DesktopRect() {
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  if (width == 0) return WholeScreenRect();
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + width, top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

UniqueBitmap CaptureScreenRect(const RECT& area) {
  const PixelRect source = Normalized(ToPixelRect(area));
  if (!Meets(source, ToPixelRect(DesktopRect()))) return nullptr;
  Canvas canvas = CanvasFor(source);
  if (!canvas || !BitBlt(canvas.dc(), 0, 0, canvas.bounds().right, canvas.bounds().bottom,
                         ClientDC().get(), source.left, source.top, SRCCOPY)) {
    return nullptr;
  }
  return canvas.takeBitmap();
}

UniqueBitmap CaptureMovieRect(ScriptClassHost& host, const RECT& area) {
  const auto view = ComQuery<IViewObject>(host.FlashDispatch());
  const PixelRect source = Normalized(ToPixelRect(area));
  // The control draws the whole movie into the bounds it is given: those of its window, placed so
  // that the rectangle's corner falls on the bitmap's.
  const auto movie = MovieInArea(source, ToPixelRect(WholeMovieRect(host)));
  if (!view || !movie) return nullptr;
  const RECTL drawn{movie->left, movie->top, movie->right, movie->bottom};
  Canvas canvas = CanvasFor(source);
  if (!canvas || FAILED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.dc(),
                                   &drawn, nullptr, nullptr, 0))) {
    return nullptr;
  }
  return canvas.takeBitmap();
}

RECT WholeScreenRect() {
  const ClientDC screen;
  return {0, 0, GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)};
}

RECT WholeMovieRect(ScriptClassHost& host) {
  return ClientRectOf(host.FlashControlWindow());
}

RECT AreaArgument(const HostCall& call, const RECT& whole) {
  const auto edge = [&](int index) { return call.int32(index).value_or(0); };
  const RECT area{edge(0), edge(1), edge(2), edge(3)};
  return IsRectEmpty(&area) ? whole : area;
}

std::optional<ImageData> GlobalDibToImageData(ScriptClassHost& host, HGLOBAL dib) {
  const LockedGlobal<const uint8_t> block(dib);
  if (!block) return std::nullopt;
  const ByteSpan bytes(block.get(), block.byteCount());

  const std::string path = host.TemporaryFolder() + "~paste01.bmp";
  const ScopeExit remove([&] { DeleteFileA(path.c_str()); });
  try {
    CFile file = CFile::Create(path);
    file.Write(BmpFileHeaderFor(bytes));
    file.Write(bytes);
  } catch (const CException& error) {
    ReportException(error);
    return std::nullopt;
  }
  return LoadBmpFile(path);
}

}  // namespace tolvex
