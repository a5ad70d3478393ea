// The options sheet, in which the user changes how the projector looks and behaves.
#pragma once

#include <windows.h>

#include <string>

#include "objects/host/options.h"

namespace tolvex {

// True when the user confirmed it. The pages that were looked at have then been written into
// `options`, and those saved for the next run; making the window follow them is up to the caller.
bool RunOptionsSheet(HWND owner, ProjectorOptions& options, const std::string& caption);

}  // namespace tolvex
