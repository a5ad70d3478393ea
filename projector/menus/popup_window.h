// The flat border of the thread's popup menus, and their shadow on systems that draw none.
#pragma once

namespace tolvex {

// Calls are counted: the last removal takes the hook away, and lets go of any menu that is open.
void InstallMenuHook();
void RemoveMenuHook();

}  // namespace tolvex
