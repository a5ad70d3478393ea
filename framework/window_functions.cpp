#include "framework/window_functions.h"

#include <algorithm>

#include "base/format.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "framework/later_functions.h"
#include "framework/system_error.h"

namespace tolvex {
namespace {

constexpr UINT kKeepSizeAndOrder = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

bool ModifyWindowLong(HWND window, int index, DWORD remove, DWORD add, UINT position_flags) {
  const DWORD before = GetWindowLongA(window, index);
  const DWORD after = (before & ~remove) | add;
  if (after == before) return false;
  SetWindowLongA(window, index, after);
  if (position_flags) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, kKeepSizeAndOrder | SWP_NOMOVE | position_flags);
  }
  return true;
}

// Where a stretch of `length` starts when it is centred on `middle` but kept between the limits.
// One that is too long keeps its start in sight.
LONG CenteredStart(LONG length, LONG middle, LONG low, LONG high) {
  return std::max(low, std::min(middle - length / 2, high - length));
}

}  // namespace

RECT ClientRectOf(HWND window) {
  RECT rect = {};
  GetClientRect(window, &rect);
  return rect;
}

RECT WindowRectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

RECT RectInParent(HWND window) {
  RECT rect = WindowRectOf(window);
  // GetParent would give the owner of a pop-up window, whose place is on the screen all the same.
  const HWND parent = ParentWindow(window);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT DesktopWorkArea() {
  RECT area = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

std::string WindowTextOf(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), text.size()));
  return text;
}

bool ModifyStyle(HWND window, DWORD remove, DWORD add, UINT position_flags) {
  return ModifyWindowLong(window, GWL_STYLE, remove, add, position_flags);
}

bool ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT position_flags) {
  return ModifyWindowLong(window, GWL_EXSTYLE, remove, add, position_flags);
}

void EnableDlgItems(HWND dialog, std::initializer_list<int> control_ids, bool enable) {
  for (const int id : control_ids) {
    if (const HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enable);
  }
}

void CenterWindow(HWND window) {
  RECT area;
  RECT target;
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    area = target = ClientRectOf(GetParent(window));
  } else {
    const HWND owner = GetWindow(window, GW_OWNER);
    const bool over_owner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    area = WorkAreaAround(over_owner ? owner : window);
    target = over_owner ? WindowRectOf(owner) : area;
  }
  const RECT rect = WindowRectOf(window);
  const LONG x =
      CenteredStart(Width(rect), (target.left + target.right) / 2, area.left, area.right);
  const LONG y =
      CenteredStart(Height(rect), (target.top + target.bottom) / 2, area.top, area.bottom);
  SetWindowPos(window, nullptr, x, y, 0, 0, kKeepSizeAndOrder);
}

std::string RegisterWindowClass(UINT class_style, HCURSOR cursor, HBRUSH background, HICON icon) {
  std::string name = Format("Tolvex:%x:%p:%p:%p", class_style, static_cast<void*>(cursor),
                            static_cast<void*>(background), static_cast<void*>(icon));
  WNDCLASSA window_class;
  if (GetClassInfoA(GetAppInstance(), name.c_str(), &window_class)) return name;
  window_class = {.style = class_style,
                  .lpfnWndProc = DefWindowProcA,
                  .hInstance = GetAppInstance(),
                  .hIcon = icon,
                  .hCursor = cursor,
                  .hbrBackground = background,
                  .lpszClassName = name.c_str()};
  if (!RegisterClassA(&window_class)) throw CException(SystemErrorText(GetLastError()));
  return name;
}

void Draw3dRect(HDC dc, const RECT& rect, COLORREF top_left, COLORREF bottom_right) {
  const auto [left, top, right, bottom] = rect;
  FillSolidRect(dc, {left, top, right - 1, top + 1}, top_left);
  FillSolidRect(dc, {left, top, left + 1, bottom - 1}, top_left);
  FillSolidRect(dc, {right - 1, top, right, bottom}, bottom_right);
  FillSolidRect(dc, {left, bottom - 1, right, bottom}, bottom_right);
}

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
  // Drawing no text on an opaque background fills without a brush.
  const COLORREF previous = SetBkColor(dc, color);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

}  // namespace tolvex
