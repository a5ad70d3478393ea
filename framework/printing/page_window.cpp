#include "framework/printing/page_window.h"

#include <algorithm>

#include "framework/frame_window.h"
#include "framework/paint_dc.h"

namespace tolvex {
namespace {

constexpr int kZoomPercents[] = {100, 160, 250};  // of the size that fits
constexpr int kMargin = 12;                       // pixels, like the next two
constexpr int kShadow = 3;
constexpr int kScrollLine = 48;
constexpr COLORREF kGroundColor = RGB(128, 128, 128);
constexpr COLORREF kEdgeColor = RGB(0, 0, 0);

}  // namespace

bool CPageWindow::Create(HWND frame) {
  return CreateEx(0, RegisterWindowClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW)),
                  "", WS_CHILD | WS_VISIBLE, {}, frame, AFX_IDW_PANE_FIRST);
}

const MessageMap* CPageWindow::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CPageWindow::OnPaint>(WM_PAINT),
      MapMessage<&CPageWindow::UpdateScrollBars>(WM_SIZE),
      MapMessage<&CPageWindow::OnScroll>(WM_HSCROLL, WM_VSCROLL),
      MapMessage<&CPageWindow::OnMouseWheel>(WM_MOUSEWHEEL),
      MapMessage<&CPageWindow::OnClick>(WM_LBUTTONDOWN),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

void CPageWindow::ShowPicture(PagePicture picture) {
  picture_ = std::move(picture);
  UpdateScrollBars();
  ScrollTo(SB_VERT, 0);
}

// It follows the window's outer size, so that scroll bars that come and go do not change it.
SIZE CPageWindow::SheetSize() const {
  if (!picture_) return {};
  const RECT window = WindowRectOf(GetSafeHwnd());
  const auto room = [&](int side) {
    return MulDiv(std::max(side - 2 * kMargin, 1), kZoomPercents[zoom_], 100);
  };
  return picture_->FitInto({room(Width(window)), room(Height(window))});
}

RECT CPageWindow::SheetRect() const {
  const SIZE size = SheetSize();
  const RECT client = ClientRectOf(GetSafeHwnd());
  const auto start = [&](int bar, int side, int room) {
    const bool fits = side + 2 * kMargin <= room;
    return fits ? (room - side) / 2 : kMargin - GetScrollPos(GetSafeHwnd(), bar);
  };
  const int left = start(SB_HORZ, size.cx, client.right);
  const int top = start(SB_VERT, size.cy, client.bottom);
  return {left, top, left + size.cx, top + size.cy};
}

void CPageWindow::UpdateScrollBars() {
  const auto update = [&](int bar, int side, UINT room) {
    const SCROLLINFO range = {.cbSize = sizeof range,
                              .fMask = SIF_RANGE | SIF_PAGE,
                              .nMax = zoom_ == 0 ? 0 : side + 2 * kMargin - 1,
                              .nPage = room};
    SetScrollInfo(GetSafeHwnd(), bar, &range, TRUE);
  };
  // The first bar may take room from the second.
  update(SB_VERT, SheetSize().cy, ClientRectOf(GetSafeHwnd()).bottom);
  update(SB_HORZ, SheetSize().cx, ClientRectOf(GetSafeHwnd()).right);
}

bool CPageWindow::CanZoom(int steps) const {
  return picture_ && zoom_ + steps >= 0 && zoom_ + steps < std::ssize(kZoomPercents);
}

void CPageWindow::Zoom(int steps, std::optional<POINT> focus) {
  if (!CanZoom(steps)) return;
  const RECT before = SheetRect(), client = ClientRectOf(GetSafeHwnd());
  const POINT middle = {client.right / 2, client.bottom / 2};
  const POINT point = focus.value_or(middle);
  zoom_ += steps;
  UpdateScrollBars();
  const SIZE size = SheetSize();
  ScrollTo(SB_HORZ, kMargin + MulDiv(point.x - before.left, size.cx, Width(before)) - middle.x);
  ScrollTo(SB_VERT, kMargin + MulDiv(point.y - before.top, size.cy, Height(before)) - middle.y);
  OnZoomChanged();
}

// The system keeps the position within the bar's range.
void CPageWindow::ScrollTo(int bar, int position) {
  SetScrollPos(GetSafeHwnd(), bar, position, TRUE);
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

void CPageWindow::Scroll(int bar, int request) {
  SCROLLINFO now = {.cbSize = sizeof now, .fMask = SIF_ALL};
  if (zoom_ == 0 || !GetScrollInfo(GetSafeHwnd(), bar, &now)) return;
  const int page = now.nPage;
  switch (request) {
    case SB_LINEUP:
      return ScrollTo(bar, now.nPos - kScrollLine);
    case SB_LINEDOWN:
      return ScrollTo(bar, now.nPos + kScrollLine);
    case SB_PAGEUP:
      return ScrollTo(bar, now.nPos - page);
    case SB_PAGEDOWN:
      return ScrollTo(bar, now.nPos + page);
    case SB_TOP:
      return ScrollTo(bar, now.nMin);
    case SB_BOTTOM:
      return ScrollTo(bar, now.nMax);
    case SB_THUMBTRACK:
      return ScrollTo(bar, now.nTrackPos);
  }
}

void CPageWindow::OnScroll(const Message& message) {
  Scroll(message.id == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(message.wparam));
}

void CPageWindow::OnMouseWheel(const Message& message) {
  Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(message.wparam) > 0 ? SB_LINEUP : SB_LINEDOWN);
}

// Each click on the sheet enlarges it, and the one after the last shows it whole again.
void CPageWindow::OnClick(const Message& message) {
  const RECT sheet = SheetRect();
  if (PtInRect(&sheet, message.point())) Zoom(CanZoom(1) ? 1 : -zoom_, message.point());
}

// Off the screen first, or scrolling would flicker.
void CPageWindow::OnPaint() {
  const PaintDC screen(GetSafeHwnd());
  const RECT client = ClientRectOf(GetSafeHwnd());
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
  const UniqueDC dc(CreateCompatibleDC(screen.get()));
  const ScopedSelection selection(dc.get(), bitmap.get());

  FillSolidRect(dc.get(), client, kGroundColor);
  if (picture_) {
    const RECT sheet = SheetRect();
    RECT edge = sheet, shadow = sheet;
    InflateRect(&edge, 1, 1);
    OffsetRect(&shadow, kShadow, kShadow);
    FillSolidRect(dc.get(), shadow, kEdgeColor);
    FillSolidRect(dc.get(), edge, kEdgeColor);
    picture_->Draw(dc.get(), sheet);
  }
  BitBlt(screen.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace tolvex
