// The font in which the system writes dialogs and menus, as a description to derive others from.
#pragma once

#include <windows.h>

namespace tolvex {

inline LOGFONTA DefaultGuiFont() {
  LOGFONTA font{};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

}  // namespace tolvex
