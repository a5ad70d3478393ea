#include "framework/status_bar.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/handles.h"

namespace tolvex {
namespace {

constexpr int kDividerHeight = 2;
constexpr int kPanePadding = 6;
constexpr int kWidestPane = INT16_MAX;

// The answer to SB_GETBORDERS.
struct Borders {
  int horizontal = 0;
  int vertical = 0;
  int between_panes = 0;
};

Borders BordersOf(HWND bar) {
  Borders borders;
  SendMessageA(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(&borders));
  return borders;
}

int OuterWidth(const StatusPane& pane) {
  return std::clamp(pane.width, 0, kWidestPane) + kPanePadding;
}

class PaneUI final : public CCmdUI {
 public:
  explicit PaneUI(StatusPane& pane) : CCmdUI(pane.id), pane_(pane) {}

  void Enable(bool enabled) override { SetStyle(SBPS_DISABLED, !enabled); }
  void SetCheck(bool checked) override { SetStyle(SBPS_POPOUT, checked); }
  void SetText(const std::string& text) override { pane_.text = text; }

 private:
  void SetStyle(UINT flag, bool set) {
    pane_.style = set ? pane_.style | flag : pane_.style & ~flag;
  }

  StatusPane& pane_;
};

}  // namespace

bool CStatusBar::Create(CWnd& frame, DWORD style, UINT id) {
  InitCommonControls();
  // The frame places the bar, which would otherwise place itself.
  style |= WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
  panes_.clear();
  return CreateEx(0, STATUSCLASSNAMEA, "", style, {}, frame.GetSafeHwnd(), id);
}

bool CStatusBar::SetPanes(std::vector<StatusPane> panes) {
  if (panes.size() > kMostPanes) return false;
  panes_ = std::move(panes);
  LayOutPanes();
  for (size_t i = 0; i < panes_.size(); ++i) ShowPaneText(i);
  return true;
}

bool CStatusBar::SetPaneInfo(size_t index, UINT id, UINT style, int width) {
  return index < panes_.size() && ChangePane(index, {id, style, width, panes_[index].text});
}

bool CStatusBar::SetPaneStyle(size_t index, UINT style) {
  return index < panes_.size() && SetPaneInfo(index, panes_[index].id, style, panes_[index].width);
}

bool CStatusBar::SetPaneText(size_t index, std::string text) {
  if (index >= panes_.size()) return false;
  StatusPane pane = panes_[index];
  pane.text = std::move(text);
  return ChangePane(index, pane);
}

bool CStatusBar::ChangePane(size_t index, const StatusPane& pane) {
  if (index >= panes_.size()) return false;
  if (pane == panes_[index]) return true;
  const StatusPane before = std::exchange(panes_[index], pane);
  if (pane.width != before.width || ((pane.style ^ before.style) & SBPS_STRETCH)) LayOutPanes();
  ShowPaneText(index);
  return true;
}

RECT CStatusBar::GetItemRect(size_t index) const {
  RECT rect = {};
  if (index < panes_.size()) {
    SendMessageA(GetSafeHwnd(), SB_GETRECT, index, reinterpret_cast<LPARAM>(&rect));
  }
  return rect;
}

void CStatusBar::InvalidatePane(size_t index) const {
  const RECT rect = GetItemRect(index);
  if (GetSafeHwnd()) InvalidateRect(GetSafeHwnd(), &rect, TRUE);
}

int CStatusBar::MeasureText(const std::string& text) const {
  return TextExtent(text).cx;
}

void CStatusBar::SetMinHeight(int height) {
  min_height_ = height;
  SendMessageA(GetSafeHwnd(), SB_SETMINHEIGHT, height, 0);
}

void CStatusBar::Dock(RECT& free_area) {
  // The frame may have been given another border since the last time.
  const bool sizable = GetWindowLongA(GetParent(GetSafeHwnd()), GWL_STYLE) & WS_THICKFRAME;
  if (ModifyStyle(GetSafeHwnd(), SBARS_SIZEGRIP, sizable ? SBARS_SIZEGRIP : 0)) LayOutPanes();

  const int text_height = TextExtent("X").cy + 2 * GetSystemMetrics(SM_CYBORDER);
  const int height =
      std::max(text_height, min_height_) + BordersOf(GetSafeHwnd()).vertical + kDividerHeight;
  free_area.bottom -= height;
  SetWindowPos(GetSafeHwnd(), HWND_TOP, free_area.left, free_area.bottom, Width(free_area), height,
               SWP_NOACTIVATE);
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget& frame) {
  for (size_t i = 0; i < panes_.size(); ++i) {
    StatusPane pane = panes_[i];
    PaneUI item(pane);
    if (frame.RouteUpdate(item)) ChangePane(i, pane);
  }
}

const MessageMap* CStatusBar::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CStatusBar::OnSize>(WM_SIZE),
      MapMessage<&CStatusBar::OnNcCalcSize>(WM_NCCALCSIZE),
      MapMessage<&CStatusBar::OnNcPaint>(WM_NCPAINT),
  };
  static const MessageMap map{kEntries, CControlBar::GetMessageMap()};
  return &map;
}

LRESULT CStatusBar::OnSize(const Message& message) {
  const LRESULT result = Default(message);
  LayOutPanes();
  return result;
}

void CStatusBar::OnNcCalcSize(const Message& message) {
  RECT& client = message.data<RECT>();  // either form of the message starts with it
  client.top = std::min(client.top + kDividerHeight, client.bottom);
}

void CStatusBar::OnNcPaint() {
  const WindowDC dc(GetSafeHwnd());
  RECT divider = {0, 0, Width(WindowRectOf(GetSafeHwnd())), kDividerHeight};
  DrawEdge(dc.get(), &divider, EDGE_ETCHED, BF_TOP);
}

void CStatusBar::LayOutPanes() const {
  const HWND bar = GetSafeHwnd();
  if (!bar || panes_.empty()) return;
  const Borders borders = BordersOf(bar);
  const bool has_grip =
      (GetWindowLongA(bar, GWL_STYLE) & SBARS_SIZEGRIP) && !IsZoomed(GetParent(bar));

  int spare = Width(ClientRectOf(bar)) - borders.horizontal + borders.between_panes;
  if (has_grip) spare -= GetSystemMetrics(SM_CXVSCROLL) + borders.between_panes;
  int stretching = 0;
  for (const StatusPane& pane : panes_) {
    spare -= OuterWidth(pane) + borders.between_panes;
    if (pane.style & SBPS_STRETCH) ++stretching;
  }

  std::vector<int> right_edges;
  int left = borders.horizontal;
  for (const StatusPane& pane : panes_) {
    const bool stretches = (pane.style & SBPS_STRETCH) && stretching > 0 && spare > 0;
    const int share = stretches ? spare / stretching-- : 0;
    spare -= share;
    right_edges.push_back(left + OuterWidth(pane) + share);
    left = right_edges.back() + borders.between_panes;
  }
  SendMessageA(bar, SB_SETPARTS, right_edges.size(), reinterpret_cast<LPARAM>(right_edges.data()));
  InvalidateRect(bar, nullptr, TRUE);
}

void CStatusBar::ShowPaneText(size_t index) const {
  const StatusPane& pane = panes_[index];
  const char* const text = pane.style & SBPS_DISABLED ? "" : pane.text.c_str();
  SendMessageA(GetSafeHwnd(), SB_SETTEXTA, index | (pane.style & (SBPS_NOBORDERS | SBPS_POPOUT)),
               reinterpret_cast<LPARAM>(text));
  InvalidatePane(index);
}

SIZE CStatusBar::TextExtent(const std::string& text) const {
  const ClientDC screen;
  const auto font = reinterpret_cast<HFONT>(SendMessageA(GetSafeHwnd(), WM_GETFONT, 0, 0));
  const ScopedSelection selection(screen.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent = {};
  GetTextExtentPoint32A(screen.get(), text.c_str(), text.size(), &extent);
  return extent;
}

}  // namespace tolvex
