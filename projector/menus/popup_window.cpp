#include "projector/menus/popup_window.h"

#include "framework/message_map.h"
#include "framework/window_functions.h"
#include "projector/menus/drawing.h"
#include "projector/menus/item_painter.h"
#include "projector/menus/owner_draw.h"
#include "projector/menus/shadow.h"
#include "projector/windows_version.h"

namespace tolvex {
namespace {

constexpr char kPreviousProcedureProperty[] = "XPWndProp_OldProc";
constexpr std::string_view kMenuWindowClass = "#32768";
constexpr UINT kSizeMenuWindow = 0x1E2;  // the first that a window hears when it is used again

constexpr POINT kNowhere = {-0xFFFF, -0xFFFF};
constexpr int kCaptureMargin = 10;  // for the border and the shadow
constexpr int kInnerRings = 2;

// The room that a popup needs for a shadow of our making.
int ShadowRoom() {
  return GetWindowsVersionKind() < WindowsVersionKind::kWindowsXp ? kShadowSize : 0;
}

LRESULT CallPrevious(HWND window, const Message& message) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProcedureProperty));
  return CallWindowProcA(previous, window, message.id, message.wparam, message.lparam);
}

}  // namespace

class PopupWindow {
 public:
  explicit PopupWindow(HWND window) : window_(window) {}

  LRESULT Handle(const Message& message) {
    if (message.id == WM_NCPAINT) return OnNcPaint();
    if (message.id == WM_WINDOWPOSCHANGING) OnPositionChanging(message.data<WINDOWPOS>());
    if (message.id == WM_ERASEBKGND) CaptureBackground(ClientRectOf(window_));

    const uint8_t count_before = GetPaintedItems().count;
    const LRESULT result = CallPrevious(window_, message);

    if (message.id == WM_NCCALCSIZE) {
      message.data<RECT>().right -= ShadowRoom();  // either form of the message begins with it
      message.data<RECT>().bottom -= ShadowRoom();
    } else if (message.id == WM_PRINT) {
      PaintBorder(reinterpret_cast<HDC>(message.wparam), GetPaintedItems().count != count_before);
    } else if (message.id == WM_PAINT && HasBorderInClientArea()) {
      PaintBorderOnScreen();
    }
    return result;
  }

 private:
  void OnPositionChanging(WINDOWPOS& change) {
    change.cx += ShadowRoom();
    change.cy += ShadowRoom();
    --change.y;  // so that its border lies on that of the menu bar's item
    if (!(change.flags & SWP_NOMOVE)) position_ = {change.x, change.y};
    if ((change.flags & SWP_SHOWWINDOW) && !background_) {
      const bool keeps_size = change.flags & SWP_NOSIZE;
      CaptureBackground(keeps_size ? ClientRectOf(window_) : RECT{0, 0, change.cx, change.cy});
    }
  }

  void CaptureBackground(const RECT& size) {
    if (IsWindowVisible(window_) || !ShadowRoom()) return;
    const auto [x, y] = position_;
    background_ = CopyScreenBitmap(
        {x, y, x + Width(size) + kCaptureMargin, y + Height(size) + kCaptureMargin});
  }

  LRESULT OnNcPaint() {
    const RECT rect = WindowRectOf(window_);
    if (!EqualRect(&rect, &painted_rect_)) PaintBorderOnScreen();
    painted_rect_ = rect;
    return 0;
  }

  // As under Wine, whose own border then covers ours with every WM_PAINT.
  bool HasBorderInClientArea() const {
    return Width(ClientRectOf(window_)) + ShadowRoom() == Width(WindowRectOf(window_));
  }

  void PaintBorderOnScreen() const {
    const WindowDC dc(window_);
    PaintBorder(dc.get(), true);
  }

  void PaintBorder(HDC dc, bool may_join) const {
    const RECT on_screen = WindowRectOf(window_);
    const RECT whole = {0, 0, Width(on_screen), Height(on_screen)};
    const MenuColors colors;
    RECT ring = {0, 0, whole.right - ShadowRoom(), whole.bottom - ShadowRoom()};
    OutlineRect(dc, ring, colors.border);
    for (int i = 0; i < kInnerRings; ++i) {
      InflateRect(&ring, -1, -1);
      OutlineRect(dc, ring, colors.text_area);
    }

    const RECT& item = GetPaintedItems().open_bar_item;
    if (may_join && !IsRectEmpty(&item) && item.bottom == position_.y + 1) {
      const RECT opening = {item.left + 1 - position_.x, 0, item.right - 1 - position_.x, 1};
      FillSolidRect(dc, opening, colors.icon_column);
    }
    if (ShadowRoom()) PaintShadow(dc, whole);
  }

  void PaintShadow(HDC dc, const RECT& whole) const {
    if (!background_) return DrawMenuShadow(dc, dc, whole);
    const UniqueDC background(CreateCompatibleDC(dc));
    const ScopedSelection selection(background.get(), background_.get());
    // The shadow leaves its corners open.
    const int right = whole.right - kShadowSize, bottom = whole.bottom - kShadowSize;
    BitBlt(dc, right, 0, kShadowSize, whole.bottom, background.get(), right, 0, SRCCOPY);
    BitBlt(dc, 0, bottom, whole.right, kShadowSize, background.get(), 0, bottom, SRCCOPY);
    DrawMenuShadow(background.get(), dc, whole);
  }

  HWND window_;
  POINT position_ = kNowhere;
  RECT painted_rect_{};
  UniqueBitmap background_;  // the screen before the window covered it
};

namespace {

// The hook's procedure has no argument for a context, and the menu's window procedure is the one
// that the window had before, with ours put in front: so they find the object through this, which
// the object sets and clears.
MenuHook* active_hook = nullptr;

bool IsMenuWindow(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  return name == kMenuWindowClass;
}

}  // namespace

MenuHook::MenuHook() {
  if (active_hook) return;
  handle_.reset(SetWindowsHookExA(WH_CALLWNDPROC, WatchForMenus, nullptr, GetCurrentThreadId()));
  if (handle_) active_hook = this;
}

MenuHook::~MenuHook() {
  if (active_hook != this) return;
  while (!windows_.empty()) Release(windows_.begin()->first);
  active_hook = nullptr;
}

void MenuHook::Release(HWND window) {
  if (const HANDLE previous = RemovePropA(window, kPreviousProcedureProperty)) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  }
  windows_.erase(window);
}

LRESULT CALLBACK MenuHook::MenuWindowProcedure(HWND window, UINT id, WPARAM wparam,
                                               LPARAM lparam) try {
  if (!active_hook) return 0;
  // The message may close the menu, and this copy keeps the object until it is done.
  const std::shared_ptr<PopupWindow> popup = active_hook->windows_.at(window);
  const LRESULT result = popup->Handle({id, wparam, lparam});
  if (id == WM_NCDESTROY || (id == WM_SHOWWINDOW && !wparam)) active_hook->Release(window);
  return result;
} catch (...) {
  return 0;
}

void MenuHook::Subclass(HWND window) {
  if (!windows_.try_emplace(window, std::make_shared<PopupWindow>(window)).second) return;
  const auto previous = reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  if (!SetPropA(window, kPreviousProcedureProperty, previous) ||
      !SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWindowProcedure))) {
    Release(window);
  }
}

LRESULT CALLBACK MenuHook::WatchForMenus(int code, WPARAM wparam, LPARAM lparam) {
  const auto* const sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && active_hook &&
      (sent->message == WM_CREATE || sent->message == kSizeMenuWindow) &&
      IsMenuWindow(sent->hwnd) && HasOwnerDrawMenus(GetForegroundWindow())) {
    try {
      active_hook->Subclass(sent->hwnd);
    } catch (const std::bad_alloc&) {
      // The menu keeps the system's border.
    }
  }
  return CallNextHookEx(active_hook ? active_hook->handle_.get() : nullptr, code, wparam, lparam);
}

}  // namespace tolvex
