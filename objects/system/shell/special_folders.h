// The system's and the user's well-known folders, by the names that scripts have for them.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

#include "framework/handles.h"

namespace tolvex {

// The shell's own way to name a place.
using UniqueItemList = UniqueHandleOf<LPITEMIDLIST, CoTaskMemFree>;

// Nothing for an empty list, and for a place that is not in the file system.
std::optional<std::string> PathOfItemList(const UniqueItemList& items);

// The name may have any letter case.
std::optional<std::string> FindSpecialFolder(std::string_view name);

}  // namespace tolvex
