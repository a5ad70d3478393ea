// The hot keys that the texts of a menu's items name after a tab, as in "&Save\tCtrl+S".
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/handles.h"

namespace tolvex {

// The tables of one engine's menus that are in use, oldest first.
using MenuAcceleratorList = std::vector<HACCEL>;

// A table that stands in the list for as long as it exists, after the older ones.
class MenuAccelerators {
 public:
  MenuAccelerators(UniqueAccelerators table, MenuAcceleratorList& list);
  MenuAccelerators(const MenuAccelerators&) = delete;
  MenuAccelerators& operator=(const MenuAccelerators&) = delete;
  ~MenuAccelerators();

 private:
  UniqueAccelerators table_;
  MenuAcceleratorList& list_;
};

// Null when neither the menu nor its popups name a key.
std::unique_ptr<MenuAccelerators> BuildMenuAccelerators(HMENU menu, MenuAcceleratorList& list);

// Offers a key message to every table of the list, oldest first, for the window. True when one
// translated it.
bool TranslateMenuAccelerators(HWND window, const MenuAcceleratorList& list, MSG& message);

}  // namespace tolvex
