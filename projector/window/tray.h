// The main window's icon in the notification area. Nothing happens while there is no main window.
#pragma once

#include <cstdint>
#include <string>

#include "framework/handles.h"
#include "objects/host/tray_icon.h"

namespace tolvex {

inline constexpr UINT kTrayIconId = 128;

// Each is true when it did something. Only kAdd acts while the icon is not shown.
bool ChangeTrayIcon(TrayChange change);

// Adds the icon that the behaviour flags choose, with the caption as its tip, or removes it.
void ApplyTrayOptions(HWND frame, uint32_t behaviour_flags);

// Answers the mouse on the icon: in the default way, or else with the script's handlers.
void TrayNotify(HWND frame, HWND control, UINT mouse_message, uint32_t menu_items);

void ToggleWindowVisibility(HWND frame);

}  // namespace tolvex
