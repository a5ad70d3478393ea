// The main window's icon in the notification area, as scripts set it up. The projector shows it
// and answers the mouse on it.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "engine/runtime/script_handler.h"
#include "framework/handles.h"

namespace tolvex {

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
  std::map<UINT, ScriptHandler> handlers;  // by mouse message, for when the default is off
};

enum class TrayChange {
  kAdd,
  kRemove,
  kUpdate,  // the icon and the tip
  kShowBalloon,
};

}  // namespace tolvex
