// Functions of the system that Windows 95 or NT 4 lack. The program imports none of them, since
// Windows refuses to start a program that imports a function its libraries do not export. They are
// looked up where they are needed, and the helpers beneath fall back to what the older systems
// have.
#pragma once

#include <windows.h>

#include <string>

namespace tolvex {

// Each is null where the system lacks it.
struct LaterFunctions {
  decltype(&GetAncestor) get_ancestor;
  decltype(&MonitorFromWindow) monitor_from_window;
  decltype(&GetMonitorInfoA) get_monitor_info;
  decltype(&EndMenu) end_menu;
};

LaterFunctions Later();

// The helpers that use them, each with the same answer on every system. `functions` is there for
// the tests, which try the fall-backs on a system that has the later functions.

// A child's parent, or the desktop for any other window: never an owner.
HWND ParentWindow(HWND window, const LaterFunctions& functions = Later());

// The window at the top of the window's chain of parents, or itself.
HWND RootWindow(HWND window, const LaterFunctions& functions = Later());

// The work area of the screen that holds the window, or of the primary one where there is only
// the one.
RECT WorkAreaAround(HWND window, const LaterFunctions& functions = Later());

// Ends the menu loop that runs on this thread, if one does.
void EndMenuLoop(const LaterFunctions& functions = Later());

}  // namespace tolvex
