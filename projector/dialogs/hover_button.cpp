#include "projector/dialogs/hover_button.h"

#include <commctrl.h>

namespace tolvex {
namespace {

constexpr DWORD kHoverTimeMs = 1;
constexpr int kFocusInset = 2;

// Windows 95 has the function only with a newer copy of the common controls.
bool TrackHoverAndLeave(HWND window) {
  const auto track =
      FindExport<decltype(&_TrackMouseEvent)>(GetModuleHandleA("comctl32.dll"), "_TrackMouseEvent");
  TRACKMOUSEEVENT request{.cbSize = sizeof request,
                          .dwFlags = TME_HOVER | TME_LEAVE,
                          .hwndTrack = window,
                          .dwHoverTime = kHoverTimeMs};
  return track && track(&request);
}

}  // namespace

bool CHoverButton::PreTranslateMessage(MSG& message) {
  if (!tool_tip_.GetSafeHwnd() &&
      tool_tip_.CreateEx(0, TOOLTIPS_CLASSA, "", WS_POPUP, kDefaultRect, GetSafeHwnd())) {
    SendMessageA(tool_tip_.GetSafeHwnd(), TTM_ACTIVATE, FALSE, 0);
  }
  SendMessageA(tool_tip_.GetSafeHwnd(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
  return CBitmapButton::PreTranslateMessage(message);
}

const MessageMap* CHoverButton::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CHoverButton::OnMouseMove>(WM_MOUSEMOVE),
      MapMessage<&CHoverButton::OnMouseHover>(WM_MOUSEHOVER),
      MapMessage<&CHoverButton::OnMouseLeave>(WM_MOUSELEAVE),
  };
  static const MessageMap map{kEntries, CBitmapButton::GetMessageMap()};
  return &map;
}

void CHoverButton::DrawItem(const DRAWITEMSTRUCT& item) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (item.itemState & ODS_SELECTED) {
    DrawImage(item, kPressed);
    Draw3dRect(item.hDC, item.rcItem, shadow, light);
  } else if (hover_) {
    DrawImage(item, kUnderMouse);
    Draw3dRect(item.hDC, item.rcItem, light, shadow);
  } else {
    DrawImage(item, kAtRest);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -kFocusInset, -kFocusInset);
    DrawFocusRect(item.hDC, &focus);
  }
}

LRESULT CHoverButton::OnMouseMove(const Message& message) {
  if (!tracking_) tracking_ = TrackHoverAndLeave(GetSafeHwnd());
  return Default(message);
}

void CHoverButton::OnMouseHover() {
  hover_ = true;
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

void CHoverButton::OnMouseLeave() {
  hover_ = false;
  tracking_ = false;
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

}  // namespace tolvex
