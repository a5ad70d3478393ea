// The flat border of the thread's popup menus, and their shadow on systems that draw none.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "framework/handles.h"

namespace tolvex {

class PopupWindow;

// Watches the thread's menus from its construction to its end, which lets go of any menu that is
// open. One at a time: a second one watches nothing.
class MenuHook {
 public:
  MenuHook();
  MenuHook(const MenuHook&) = delete;
  MenuHook& operator=(const MenuHook&) = delete;
  ~MenuHook();

 private:
  static LRESULT CALLBACK WatchForMenus(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK MenuWindowProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam);
  void Subclass(HWND window);
  void Release(HWND window);

  UniqueHook handle_;
  std::map<HWND, std::shared_ptr<PopupWindow>> windows_;
};

}  // namespace tolvex
