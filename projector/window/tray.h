// The main window's icon in the notification area. Nothing happens while there is no main window.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/runtime/script_handler.h"
#include "framework/handles.h"

namespace tolvex {

inline constexpr UINT kTrayIconId = 128;

// The script object that the handlers get as `this`.
inline constexpr char kTrayGlobal[] = "_Tray_";

struct TrayIcon {
  bool shown = false;
  UniqueIcon icon;
  bool use_default_handler = true;
  std::string tip;
  std::string balloon_text;
  std::string balloon_title;
  DWORD balloon_icon = 0;  // NIIF_...
  UINT balloon_timeout_ms = 3000;
  std::map<UINT, ScriptHandler> handlers;  // by mouse message
};

// A null icon is ignored. A new icon shows after TrayAddIcon or TrayUpdateIcon.
void TraySetIcon(UniqueIcon icon);
void TraySetIconFromFile(const std::string& path);

// "info", "warning" or "error", in any case; anything else means none.
void TraySetBalloonIcon(std::string_view name);

void TraySetDefaultHandler(bool use);

// Each is true when it did something. Only the first acts while the icon is not shown.
bool TrayAddIcon();
bool TrayRemoveIcon();
bool TrayUpdateIcon();
bool TrayShowBalloon();

// Adds the icon that the behaviour flags choose, with the caption as its tip, or removes it.
void ApplyTrayOptions(HWND frame, uint32_t behaviour_flags);

// Answers the mouse on the icon: in the default way, or else with the script's handlers.
void TrayNotify(HWND frame, HWND control, UINT mouse_message, uint32_t menu_items);

void ToggleWindowVisibility(HWND frame);

}  // namespace tolvex
