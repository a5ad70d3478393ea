// Icons of the size that captions, menus and the notification area show. Null when there is none.
#pragma once

#include <string>

#include "framework/application.h"
#include "framework/handles.h"

namespace tolvex {

inline constexpr int kSmallIconSize = 16;

inline UniqueIcon LoadSmallIcon(UINT resource_id) {
  return UniqueIcon(static_cast<HICON>(LoadImageA(GetAppInstance(), MAKEINTRESOURCEA(resource_id),
                                                  IMAGE_ICON, kSmallIconSize, kSmallIconSize, 0)));
}

inline UniqueIcon LoadSmallIconFile(const std::string& path) {
  return UniqueIcon(static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, kSmallIconSize,
                                                  kSmallIconSize, LR_LOADFROMFILE)));
}

}  // namespace tolvex
