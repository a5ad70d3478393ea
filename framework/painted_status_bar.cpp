#include "framework/painted_status_bar.h"

#include "framework/paint_dc.h"

namespace tolvex {
namespace {

constexpr int kMinHeight = 20;
constexpr int kRoomBesideText = 8;
constexpr int kTextIndent = 6;
constexpr int kTextIndentAfterIcon = 18;
constexpr int kComplete = 100;  // percent

constexpr std::pair<std::string_view, UINT> kIndicators[] = {
    {"EXT", ID_INDICATOR_EXT},   {"CAPS", ID_INDICATOR_CAPS}, {"NUM", ID_INDICATOR_NUM},
    {"SCRL", ID_INDICATOR_SCRL}, {"OVR", ID_INDICATOR_OVR},   {"REC", ID_INDICATOR_REC},
    {"KANA", ID_INDICATOR_KANA},
};

UINT PaneIdFor(std::string_view text, size_t index) {
  for (const auto& [name, id] : kIndicators) {
    if (text == name) return id;
  }
  return kFirstPaneId + index;
}

UniqueFont CreateMessageFont() {
  NONCLIENTMETRICSA metrics{.cbSize = sizeof metrics};
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return UniqueFont(CreateFontIndirectA(&metrics.lfMessageFont));
}

}  // namespace

CMyStatusBar::CMyStatusBar() : font_(CreateMessageFont()) {}

bool CMyStatusBar::SetStatusBarPanes(std::span<const std::string> texts) {
  std::vector<StatusPane> panes;
  const auto add = [&](const std::string& text, UINT style) {
    panes.push_back({.id = PaneIdFor(text, panes.size()),
                     .style = style | SBPS_NOBORDERS,
                     .width = MeasureText(text) + kRoomBesideText,
                     .text = text});
  };
  add("Ready", SBPS_STRETCH);
  for (const std::string& text : texts) add(text, 0);
  if (!SetPanes(std::move(panes))) return false;
  icons_.resize(GetPanes().size());
  SetMinHeight(kMinHeight);
  return true;
}

void CMyStatusBar::SetPaneIcon(size_t index, UniqueIcon icon) {
  SendMessageA(GetSafeHwnd(), SB_SETICON, index, reinterpret_cast<LPARAM>(icon.get()));
  icons_.at(index) = std::move(icon);
  InvalidatePane(index);
}

void CMyStatusBar::SetProgress(int64_t percent) {
  progress_.reset();
  if (percent >= 0 && percent <= kComplete) progress_ = static_cast<int>(percent);
  InvalidatePane(0);
  UpdateWindow(GetSafeHwnd());
}

const MessageMap* CMyStatusBar::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CMyStatusBar::OnPaint>(WM_PAINT),
      MapMessage<&CMyStatusBar::OnEraseBackground>(WM_ERASEBKGND),
  };
  static const MessageMap map{kEntries, CStatusBar::GetMessageMap()};
  return &map;
}

void CMyStatusBar::OnPaint() {
  const HWND bar = GetSafeHwnd();
  const PaintDC painting(bar);
  const HDC dc = painting.get();

  FillSolidRect(dc, ClientRectOf(bar), colors_.background);
  const ScopedSelection font(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  for (size_t index = 0; index < GetPanes().size(); ++index) PaintPane(dc, index);
  PaintSizeGrip(dc);
}

void CMyStatusBar::PaintPane(HDC dc, size_t index) const {
  const StatusPane pane = GetPanes()[index];
  const RECT outer = GetItemRect(index);
  RECT inner = outer;
  InflateRect(&inner, -1, -1);

  const bool has_progress = index == 0 && progress_;
  if (has_progress) {
    const LONG reached = inner.left + *progress_ * Width(inner) / kComplete;
    FillSolidRect(dc, {inner.left, inner.top, reached, inner.bottom}, colors_.progress_bar);
  }
  if (!(pane.style & SBPS_DISABLED)) {
    const auto icon = reinterpret_cast<HICON>(SendMessageA(GetSafeHwnd(), SB_GETICON, index, 0));
    const bool shows_icon = icon && Width(inner) >= kSmallIconSize;
    if (shows_icon) {
      DrawIconEx(dc, inner.left, inner.top, icon, kSmallIconSize, kSmallIconSize, 0, nullptr,
                 DI_NORMAL);
    }
    inner.left += shows_icon ? kTextIndentAfterIcon : kTextIndent;
    SetTextColor(dc, has_progress ? colors_.progress_text : colors_.text);
    DrawTextA(dc, pane.text.c_str(), -1, &inner, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  }
  if (!(pane.style & SBPS_NOBORDERS)) {
    Draw3dRect(dc, outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  }
}

// The panes leave room for the grip only where the window can be sized.
void CMyStatusBar::PaintSizeGrip(HDC dc) const {
  if (GetPanes().empty()) return;
  RECT grip = ClientRectOf(GetSafeHwnd());
  grip.left = grip.right - GetSystemMetrics(SM_CXVSCROLL);
  grip.top = grip.bottom - GetSystemMetrics(SM_CYHSCROLL);
  if (GetItemRect(GetPanes().size() - 1).right > grip.left) return;
  DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

}  // namespace tolvex
