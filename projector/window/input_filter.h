// What the user's mouse and keys do, by the interaction options. The Flash control's window asks
// these about each input message: true lets the control see it.
#pragma once

#include <windows.h>

#include "projector/settings/options.h"

namespace tolvex {

// Also drags the frame and shows the context menu.
bool FilterMouseMessage(HWND frame, HWND control, const InteractionOptions& interaction,
                        UINT message, WPARAM key_flags, POINT point);

// Also closes the frame, or without one the main window, on an exit key.
bool FilterKeyMessage(HWND frame, const InteractionOptions& interaction, UINT message,
                      WPARAM virtual_key);

}  // namespace tolvex
