/*
 * Draws the movie twice, over black and over white, and learns from the two pictures how opaque
 * each pixel is. Render chooses the area to draw and the way to show it: a layered window fed from
 * the black picture once its alpha is recovered, or a window region made of the visible runs. Both
 * rely on the sizes and pictures that Resize prepares, which the constructor calls first.
 * Shrinking to a sprite moves the real windows, and RestoreMainWindowRect undoes it from the
 * rectangle that Resize saved in the shared window state.
 */
#include "projector/flash/transparent_renderer.h"

#include <ocidl.h>

#include <cstring>
#include <utility>

#include "base/scope.h"
#include "framework/handles.h"
#include "framework/pixel_rects.h"
#include "objects/host/flash_calls.h"
#include "projector/flash/flash_window.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
constexpr UINT kShowInPlace = SWP_SHOWWINDOW | SWP_NOZORDER;

UniqueRegion RegionOf(const std::vector<PixelRect>& runs, PixelRect bounds) {
  const RGNDATAHEADER header = {.dwSize = sizeof header,
                                .iType = RDH_RECTANGLES,
                                .nCount = runs.size(),
                                .rcBound = ToRect(bounds)};
  static_assert(sizeof header % sizeof(RECT) == 0);
  // Header and rectangles must lie in one block. The header of 32 bytes fills two RECTs of 16, so
  // three runs make five elements, or 80 bytes.
  std::vector<RECT> data(sizeof header / sizeof(RECT));
  std::memcpy(data.data(), &header, sizeof header);
  for (const PixelRect& run : runs) data.push_back(ToRect(run));
  return UniqueRegion(ExtCreateRegion(nullptr, data.size() * sizeof(RECT),
                                      reinterpret_cast<const RGNDATA*>(data.data())));
}

bool HasRegion(HWND window, HRGN region) {
  // GetWindowRgn copies into a region that must already exist. It returns ERROR for a window
  // without one, which counts as a difference.
  const UniqueRegion current(CreateRectRgn(0, 0, 0, 0));
  return GetWindowRgn(window, current.get()) != ERROR && EqualRgn(current.get(), region);
}

}  // namespace

// A 32-bit picture to draw the movie into, over one background.
class TransparentRenderer::Backdrop {
 public:
  Backdrop(PixelSize size, long background)
      : background_(background), dc_(CreateCompatibleDC(ClientDC().get())) {
    // A positive height stores the rows from the bottom up: in a picture 10 rows high, the first
    // row in memory is the lowest.
    const BITMAPINFO info = {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                           .biWidth = size.width,
                                           .biHeight = size.height,
                                           .biPlanes = 1,
                                           .biBitCount = 32,
                                           .biCompression = BI_RGB}};
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The pixels stay empty then, and Render draws nothing when it finds them so.
    if (!dc_ || !bitmap_) return;
    selection_.emplace(dc(), bitmap_.get());
    // At 32 bits a pixel the rows need no padding, so one span of width times height covers the
    // picture.
    pixels_ = {static_cast<uint32_t*>(bits), static_cast<size_t>(size.width) * size.height};
  }

  long background() const { return background_; }
  HDC dc() const { return dc_.get(); }
  // Empty when the system had no picture to give.
  std::span<uint32_t> pixels() const { return pixels_; }

 private:
  long background_;
  UniqueDC dc_;
  UniqueBitmap bitmap_;
  // Declared after the DC and the bitmap, so that the selection ends before either of them is
  // deleted.
  std::optional<ScopedSelection> selection_;
  std::span<uint32_t> pixels_;
};

TransparentRenderer::TransparentRenderer(HWND main_window, HWND control_window)
    : main_window_(main_window),
      control_window_(control_window),
      update_layered_window_(FindExport<decltype(&UpdateLayeredWindow)>(
          GetModuleHandleA("user32.dll"), "UpdateLayeredWindow")) {
  Resize();
}

TransparentRenderer::~TransparentRenderer() {
  if (!ModifyStyleEx(main_window_, WS_EX_LAYERED, 0)) return;
  // Taking the layered style away does not repaint the window, so all of it is asked to paint,
  // frame and children included.
  RedrawWindow(main_window_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TransparentRenderer::Resize() {
  const RECT window = WindowRectOf(main_window_);
  // The rectangle that RestoreMainWindowRect goes back to, so this must not run while the window
  // is shrunk.
  FlashState().saved_main_window_rect = window;
  POINT corner = {window.left, window.top};
  ScreenToClient(main_window_, &corner);
  // Seen from the client area, the window's corner is negative: with a border of 8 and a top of 30
  // it is (-8, -30), which puts the client area at (8, 30) in the picture.
  metrics_ = {SizeOf(window), Moved(ToPixelRect(ClientRectOf(main_window_)), -corner.x, -corner.y)};

  black_ = std::make_unique<Backdrop>(metrics_.window, kBlack);
  white_ = std::make_unique<Backdrop>(metrics_.window, kWhite);
  // The new pictures are blank, so the next drawing without a sprite has to cover the whole movie.
  holds_whole_movie_ = shrunk_ = false;
}

void TransparentRenderer::Render(IDispatch* flash, std::optional<PixelRect> update,
                                 std::optional<PixelRect> sprite) {
  if (black_->pixels().empty() || white_->pixels().empty()) return;
  const PixelRect client = metrics_.client;
  const auto in_window = [&](PixelRect rect) {
    // Cuts to the client area first, then shifts. With a 400 by 300 client at (8, 30), the
    // rectangle from (380, 280) to (420, 320) ends as (388, 310) to (408, 330).
    const PixelRect own = {0, 0, client.width(), client.height()};
    return Moved(Intersection(rect, own), client.left, client.top);
  };

  // A window shrunk to nothing would never be asked to paint again.
  if (update_layered_window_ && sprite && !in_window(*sprite).empty()) {
    // Only the sprite's part is redrawn, so the rest of the pictures goes stale.
    holds_whole_movie_ = false;
    return RenderLayered(flash, in_window(*sprite), true);
  }
  // The flag is set whether or not there is an update rectangle; only a later call may restrict
  // itself to that rectangle.
  const bool only_update = std::exchange(holds_whole_movie_, true) && update;
  const PixelRect area = only_update ? in_window(*update) : client;
  if (update_layered_window_) {
    RenderLayered(flash, area, false);
  } else {
    RenderRegion(flash, area);
  }
}

void TransparentRenderer::RenderLayered(IDispatch* flash, PixelRect area, bool to_sprite) {
  Draw(flash, *black_, area);
  Draw(flash, *white_, area);
  RecoverAlpha(BothRenderings(), area);

  POINT source = {};
  POINT place = {};
  SIZE size = {metrics_.window.width, metrics_.window.height};
  if (to_sprite) {
    // A toy's movie covers the desktop, so the sprite's place in it is its place on the screen.
    source = place = {area.left - metrics_.client.left, area.top - metrics_.client.top};
    // Only the client area shrinks. A 416 by 338 window with a 400 by 300 client and a 100 by 50
    // sprite becomes 116 by 88.
    size.cx -= metrics_.client.width() - area.width();
    size.cy -= metrics_.client.height() - area.height();
    ShrinkTo(area, place, size);
  } else {
    // Has to come before the window is measured, or the place would be that of the shrunk window.
    if (std::exchange(shrunk_, false)) RestoreMainWindowRect(main_window_, control_window_);
    const RECT window = WindowRectOf(main_window_);
    place = {window.left, window.top};
  }

  ModifyStyleEx(main_window_, 0, WS_EX_LAYERED);
  // A colour drawn over black is already multiplied by its alpha, the form that AC_SRC_ALPHA
  // expects. The constant 255 adds no fading.
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  update_layered_window_(main_window_, ClientDC().get(), &place, &size, black_->dc(), &source, 0,
                         &blend, ULW_ALPHA);
}

void TransparentRenderer::RenderRegion(IDispatch* flash, PixelRect area) {
  Draw(flash, *white_, area);
  Draw(flash, *black_, area);
  // Searched over the whole client area, not just the part redrawn, because the new region
  // replaces the old one entirely.
  UniqueRegion region = RegionOf(VisibleRuns(BothRenderings(), metrics_.client), metrics_.client);
  // Setting a region redraws the window and what lies under it, even when nothing has changed.
  if (!region || HasRegion(main_window_, region.get())) return;
  SetWindowRgn(main_window_, region.release(), TRUE);  // the window owns it now
}

void TransparentRenderer::Draw(IDispatch* flash, const Backdrop& backdrop, PixelRect area) const {
  const auto view = ComQuery<IViewObjectEx>(flash);
  if (!view) return;
  // The last call's clip is removed first, since IntersectClipRect can only narrow what is there.
  SelectClipRgn(backdrop.dc(), nullptr);
  IntersectClipRect(backdrop.dc(), area.left, area.top, area.right, area.bottom);
  FlashPutBackgroundColor(flash, backdrop.background());
  const auto [left, top, right, bottom] = metrics_.client;
  // The movie is laid out over the whole client area and the clip alone limits the drawing, so a
  // partial update lands exactly where a full one would.
  const RECTL bounds = {left, top, right, bottom};
  view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, backdrop.dc(), &bounds, nullptr,
             nullptr, 0);
}

Renderings TransparentRenderer::BothRenderings() const {
  GdiFlush();  // or some of the drawing might still be to come
  return {metrics_.window, black_->pixels(), white_->pixels()};
}

// The control keeps its size and moves the other way, so the movie stays where it is.
void TransparentRenderer::ShrinkTo(PixelRect sprite, POINT place, SIZE size) {
  shrunk_ = true;
  const ScopedValue adjusting(FlashState().window_adjust_in_progress, true);
  // Without WM_WINDOWPOSCHANGING no handler gets to alter the small size that is asked for.
  constexpr UINT kFlags = kShowInPlace | SWP_NOSENDCHANGING;
  SetWindowPos(main_window_, nullptr, place.x, place.y, size.cx, size.cy, kFlags);
  // For a sprite 50 pixels into the control and a client area 8 into the window, sprite.left is
  // 58. The main window goes to 50, its client area starts at 58, and the control at -58 is back
  // at 0 on the screen.
  SetWindowPos(control_window_, nullptr, -sprite.left, -sprite.top, metrics_.client.width(),
               metrics_.client.height(), kFlags);
}

void RestoreMainWindowRect(HWND main_window, HWND control_window) {
  const std::optional<RECT> saved = FlashState().saved_main_window_rect;
  const RECT current = WindowRectOf(main_window);
  if (!saved || EqualRect(&current, &*saved)) return;

  const ScopedValue adjusting(FlashState().window_adjust_in_progress, true);
  const auto place = [](HWND window, const RECT& rect) {
    SetWindowPos(window, nullptr, rect.left, rect.top, Width(rect), Height(rect), kShowInPlace);
  };
  place(main_window, *saved);
  // Comes second, because it reads the client area that the main window has after its move.
  place(control_window, ClientRectOf(main_window));
}

}  // namespace tolvex
