// The "Macromedia Flash Player" submenu. The projector carries out its items itself, through the
// control's members, because the control only understands them from its own menu.
#pragma once

#include <windows.h>

#include <oaidl.h>

namespace tolvex {

// False for a command that is left to the control. `zoom_level` counts the steps in, less those
// out, that the control has taken.
bool RunPlayerMenuCommand(IDispatch* flash, UINT command, long& zoom_level);

// Checks and greys the items, however deep in the menu they stand.
void UpdatePlayerMenu(IDispatch* flash, HMENU menu, long zoom_level);

}  // namespace tolvex
