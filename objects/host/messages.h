// The window messages that the script classes send to the projector's windows, and the numbers that
// they share. Every handler answers 0.
#pragma once

#include <windows.h>

namespace tolvex {

// To the main frame.
inline constexpr UINT WM_APPLY_WINDOWSHAPE = 0x800A;
inline constexpr UINT WM_CLOSE_MAIN = 0x8064;       // close, the scripts having agreed
inline constexpr UINT WM_APPLY_SCALEMODE = 0x87D1;  // lParam: one of kScale...
inline constexpr UINT WM_APPLY_BGCOLOR = 0x87D2;    // lParam: the miscellaneous flags
inline constexpr UINT WM_TRAY_NOTIFY = 0x87D3;      // wParam: the icon; lParam: a mouse message

// To the Flash control's window.
inline constexpr UINT WM_SET_TRANSPARENT = 0x8003;  // wParam: 1 or 0

// In WM_INITMENUPOPUP to the control's window: the menu is a context menu or the tray menu.
inline constexpr UINT kContextMenuIndex = 0xFFFF;

inline constexpr UINT kFlashControlId = 1113;

}  // namespace tolvex
