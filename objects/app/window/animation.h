// Showing, hiding and moving a window gradually. Both return when the movement is over.
#pragma once

#include <windows.h>

#include "objects/app/window/fly_path.h"

namespace tolvex {

// The system's AnimateWindow; false where the system has none.
bool AnimateWindowDynamic(HWND window, DWORD time_ms, DWORD flags);

void SlideWindow(HWND window, PixelPoint from, PixelPoint to, DWORD step_delay_ms);

}  // namespace tolvex
