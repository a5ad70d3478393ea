// A hook that describes a window's menu from inside its process, as Wine shows a menu to no other.
// Window.menu_items in win32.py installs it, sends the request, and reads the file.
#include <windows.h>

#include "base/file.h"
#include "base/format.h"

namespace tolvex {
namespace {

constexpr UINT kRequest = WM_APP + 0x3E00;

// The request's wParam.
enum Which : WPARAM { kShownPopup, kSystemMenu, kMenuBar };

HMENU MenuOf(HWND window, WPARAM which) {
  if (which == kSystemMenu) return GetSystemMenu(window, FALSE);
  if (which == kMenuBar) return GetMenu(window);
  return reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
}

// A line for each item: its id, its state, the number of items in its popup, and its text. Those
// items follow it.
std::string Describe(HMENU menu) {
  std::string lines;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    char text[MAX_PATH] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    const HMENU popup = GetSubMenu(menu, position);
    lines +=
        Format("%d %d %d %s\n", GetMenuItemID(menu, position),
               LOBYTE(GetMenuState(menu, position, MF_BYPOSITION)), GetMenuItemCount(popup), text);
    lines += Describe(popup);
  }
  return lines;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuHook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && message->message == kRequest) {
    WriteWholeFile("C:\\menu.txt", AsBytes(Describe(MenuOf(message->hwnd, message->wParam))));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace tolvex
