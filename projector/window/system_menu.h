// The projector's own menu items, which the system menu (also shown as the context menu) and the
// tray menu share. `menu_items` is the word of that name in the behaviour options.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

// Replaces what was added to the frame's system menu since it had `original_count` items.
void BuildSystemMenuItems(HWND frame, uint32_t menu_items, int original_count);

// Appends the chosen items; false when there were none.
bool AppendProjectorItems(HMENU menu, uint32_t menu_items);

void CopyMenuRecursive(HMENU destination, HMENU source);

std::string MenuItemText(HMENU menu, int position);

// A text such as a window's title as a menu item shows it, with no "&" taken for a shortcut mark
// and no tab for the start of the shortcut key's column.
std::string PlainMenuText(std::string_view text);

bool IsFlashPlayerCommand(UINT command);

// Shows a menu at a point of the screen, with the Flash Player's items brought up to date, and
// gives the command that was chosen, or 0.
UINT TrackProjectorMenu(HMENU menu, HWND frame, HWND control, POINT point);

// Sends a chosen command to the control if it is one of the Flash Player's, and else to the frame.
void RouteMenuCommand(UINT command, HWND frame, HWND control);

}  // namespace tolvex
