// Item lists, the shell's own way to name a place.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

#include "framework/handles.h"

namespace tolvex {

using UniqueItemList = UniqueHandleOf<LPITEMIDLIST, CoTaskMemFree>;

// Nothing for an empty list, and for a place that is not in the file system.
inline std::optional<std::string> PathOfItemList(const UniqueItemList& items) {
  char path[MAX_PATH];
  if (!items || !SHGetPathFromIDListA(items.get(), path)) return std::nullopt;
  return path;
}

}  // namespace tolvex
