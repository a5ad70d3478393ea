// Icons of the size that captions, menus and the notification area show, and cursors. Null when
// there is none.
#pragma once

#include <string>

#include "framework/application.h"
#include "framework/handles.h"

namespace tolvex {

inline UniqueIcon LoadSmallIcon(UINT resource_id) {
  return UniqueIcon(static_cast<HICON>(LoadImageA(GetAppInstance(), MAKEINTRESOURCEA(resource_id),
                                                  IMAGE_ICON, kSmallIconSize, kSmallIconSize, 0)));
}

// Null too for a damaged file, which the system's loader would read beyond its end.
UniqueIcon LoadSmallIconFile(const std::string& path);
UniqueCursor LoadCursorFile(const std::string& path);

}  // namespace tolvex
