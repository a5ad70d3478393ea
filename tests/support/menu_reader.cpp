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

// Of any length: the system says how long it is when given no room.
std::string ItemText(HMENU menu, int position) {
  MENUITEMINFOA info = {.cbSize = sizeof info, .fMask = MIIM_STRING};
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "";
  std::string text(info.cch + 1, '\0');
  info.dwTypeData = text.data();
  info.cch = text.size();
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return "";
  text.resize(info.cch);
  return text;
}

// A line for each item: its id, its state, the number of items in its popup, and its text. Those
// items follow it.
std::string Describe(HMENU menu) {
  std::string lines;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const HMENU popup = GetSubMenu(menu, position);
    lines += Format("%d %d %d %s\n", GetMenuItemID(menu, position),
                    LOBYTE(GetMenuState(menu, position, MF_BYPOSITION)), GetMenuItemCount(popup),
                    ItemText(menu, position).c_str());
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
