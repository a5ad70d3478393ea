// The main window's icon in the notification area, as scripts set it up. The projector shows it
// and answers the mouse on it, or leaves that to the scripts (ScriptClassHooks::tray_mouse).
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"

namespace tolvex {

struct TrayIcon {
  bool shown = false;
  UniqueIcon icon;
  bool use_default_handler = true;
  std::string tip;
  std::string balloon_text;
  std::string balloon_title;
  DWORD balloon_icon = 0;  // NIIF_...
  UINT balloon_timeout_ms = 3000;
};

enum class TrayChange {
  kAdd,
  kRemove,
  kUpdate,  // the icon and the tip
  kShowBalloon,
};

}  // namespace tolvex
