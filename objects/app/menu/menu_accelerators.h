// The hot keys that the texts of a menu's items name after a tab, as in "&Save\tCtrl+S".
#pragma once

#include <windows.h>

#include <memory>

#include "framework/handles.h"

namespace tolvex {

// A table that TranslateMenuAccelerators uses for as long as it exists, after the older ones.
class MenuAccelerators {
 public:
  explicit MenuAccelerators(UniqueAccelerators table);
  ~MenuAccelerators();

 private:
  UniqueAccelerators table_;
};

// Null when neither the menu nor its popups name a key.
std::unique_ptr<MenuAccelerators> BuildMenuAccelerators(HMENU menu);

// Offers a key message to every table that exists, oldest first. True when one translated it.
bool TranslateMenuAccelerators(MSG& message);

}  // namespace tolvex
