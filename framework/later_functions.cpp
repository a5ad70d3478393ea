#include "framework/later_functions.h"

#include "framework/handles.h"

namespace tolvex {
namespace {

template <typename Function>
Function FromUser32(const char* name) {
  return FindExport<Function>(GetModuleHandleA("user32.dll"), name);
}

bool IsChildWindow(HWND window) {
  return GetWindowLongA(window, GWL_STYLE) & WS_CHILD;
}

}  // namespace

LaterFunctions Later() {
  return {
      .get_ancestor = FromUser32<decltype(&GetAncestor)>("GetAncestor"),
      .monitor_from_window = FromUser32<decltype(&MonitorFromWindow)>("MonitorFromWindow"),
      .get_monitor_info = FromUser32<decltype(&GetMonitorInfoA)>("GetMonitorInfoA"),
      .end_menu = FromUser32<decltype(&EndMenu)>("EndMenu"),
  };
}

HWND ParentWindow(HWND window, const LaterFunctions& functions) {
  if (functions.get_ancestor) return functions.get_ancestor(window, GA_PARENT);
  // GetParent gives a pop-up window's owner.
  if (!IsWindow(window) || window == GetDesktopWindow()) return nullptr;
  return IsChildWindow(window) ? GetParent(window) : GetDesktopWindow();
}

HWND RootWindow(HWND window, const LaterFunctions& functions) {
  if (functions.get_ancestor) return functions.get_ancestor(window, GA_ROOT);
  if (!IsWindow(window) || window == GetDesktopWindow()) return nullptr;
  while (IsChildWindow(window)) {
    const HWND parent = GetParent(window);
    if (!parent || parent == GetDesktopWindow()) break;
    window = parent;
  }
  return window;
}

RECT WorkAreaAround(HWND window, const LaterFunctions& functions) {
  RECT area = {};
  if (functions.monitor_from_window && functions.get_monitor_info) {
    MONITORINFO monitor = {.cbSize = sizeof monitor};
    const HMONITOR nearest = functions.monitor_from_window(window, MONITOR_DEFAULTTONEAREST);
    if (functions.get_monitor_info(nearest, &monitor)) return monitor.rcWork;
  }
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

void EndMenuLoop(const LaterFunctions& functions) {
  if (functions.end_menu) {
    functions.end_menu();
    return;
  }
  // A menu loop holds the mouse for its owner, which ends the loop when told to cancel its modes.
  if (const HWND owner = GetCapture()) SendMessageA(owner, WM_CANCELMODE, 0, 0);
}

}  // namespace tolvex
