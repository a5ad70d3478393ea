#include "framework/frame_window.h"

#include <vector>

#include "framework/application.h"

namespace tolvex {
namespace {

class MenuItemUI final : public CCmdUI {
 public:
  MenuItemUI(HMENU menu, UINT position, UINT id) : CCmdUI(id), menu_(menu), position_(position) {}

  void Enable(bool enabled) override {
    EnableMenuItem(menu_, position_, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  }

  void SetCheck(bool checked) override {
    CheckMenuItem(menu_, position_, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
  }

  // The item becomes a plain text item again, so that owner drawing takes up the new text.
  void SetText(const std::string& text) override {
    constexpr UINT kKept = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_MENUBREAK | MF_MENUBARBREAK;
    const UINT state = GetMenuState(menu_, position_, MF_BYPOSITION) & kKept;
    ModifyMenuA(menu_, position_, MF_BYPOSITION | MF_STRING | state, id(), text.c_str());
  }

 private:
  HMENU menu_;
  UINT position_;
};

std::vector<CControlBar*> VisibleBars(HWND frame) {
  std::vector<CControlBar*> bars;
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    auto* const bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(child));
    if (bar && (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) bars.push_back(bar);
  }
  return bars;
}

}  // namespace

bool CFrameWnd::Create(const std::string& class_name, const std::string& title, DWORD style,
                       const RECT& rect, HWND owner, DWORD ex_style) {
  return CreateEx(ex_style, class_name, title, style, rect, owner);
}

bool CFrameWnd::LoadAccelTable(UINT resource_id) {
  accelerators_ = LoadAcceleratorsA(GetAppInstance(), MAKEINTRESOURCEA(resource_id));
  return accelerators_ != nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar& bar, bool show) {
  ShowWindow(bar.GetSafeHwnd(), show ? SW_SHOWNA : SW_HIDE);
  RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
  RECT area = ClientRectOf(GetSafeHwnd());
  for (CControlBar* bar : VisibleBars(GetSafeHwnd())) bar->Dock(area);
  if (const HWND pane = GetDlgItem(GetSafeHwnd(), AFX_IDW_PANE_FIRST)) {
    MoveWindow(pane, area.left, area.top, Width(area), Height(area), TRUE);
  }
}

bool CFrameWnd::PreTranslateMessage(MSG& message) {
  if (CWnd::PreTranslateMessage(message)) return true;
  return accelerators_ && TranslateAcceleratorA(GetSafeHwnd(), accelerators_, &message);
}

void CFrameWnd::OnIdleUpdate() {
  for (CControlBar* bar : VisibleBars(GetSafeHwnd())) bar->OnUpdateCmdUI(*this);
}

const MessageMap* CFrameWnd::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CFrameWnd::OnSize>(WM_SIZE),
      MapMessage<&CFrameWnd::OnClose>(WM_CLOSE),
      MapMessage<&CFrameWnd::OnEndSession>(WM_ENDSESSION),
      MapMessage<&CFrameWnd::OnInitMenuPopup>(WM_INITMENUPOPUP),
      MapUpdateUI<&CFrameWnd::OnUpdateLockKey<VK_CAPITAL>>(ID_INDICATOR_CAPS),
      MapUpdateUI<&CFrameWnd::OnUpdateLockKey<VK_NUMLOCK>>(ID_INDICATOR_NUM),
      MapUpdateUI<&CFrameWnd::OnUpdateLockKey<VK_SCROLL>>(ID_INDICATOR_SCRL),
      MapUpdateUI<&CFrameWnd::OnUpdateLockKey<VK_KANA>>(ID_INDICATOR_KANA),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

CCmdTarget* CFrameWnd::GetNextTarget() {
  return GetApp();
}

LRESULT CFrameWnd::OnSize(const Message& message) {
  if (message.wparam != SIZE_MINIMIZED) RecalcLayout();
  return Default(message);
}

void CFrameWnd::OnClose() {
  DestroyWindow();
}

void CFrameWnd::OnEndSession(const Message& message) {
  if (!message.wparam || GetMainWnd() != this) return;
  // Windows may end the process at any moment after this message.
  GetApp()->ExitOnce();
  PostQuitMessage(0);
}

void CFrameWnd::OnInitMenuPopup(const Message& message) {
  const bool is_system_menu = HIWORD(message.lparam) != 0;
  if (is_system_menu) return;
  constexpr UINT kSubmenu = static_cast<UINT>(-1);
  const auto menu = reinterpret_cast<HMENU>(message.wparam);
  // A handler may add or remove items, so they are counted anew each time.
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const UINT id = GetMenuItemID(menu, position);
    if (id == 0 || id == kSubmenu) continue;
    MenuItemUI item(menu, position, id);
    RouteUpdate(item);
  }
}

}  // namespace tolvex
