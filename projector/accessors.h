// The main window and the control of the running projector, for its own code and for the entries of
// its class host. Each answers null, or zero, while what it is asked for does not exist: before the
// main frame is made, and after it has closed.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "objects/host/stage.h"

namespace tolvex {

class CShockwaveFlash;

HWND GetMainWindowHandle();

CShockwaveFlash* GetFlashControlWnd();
HWND GetFlashControlHandle();

// The control's IShockwaveFlash. The caller gets no reference of its own.
IDispatch* GetFlashDispatch();

// Of the last movie that was put into the control.
PixelSize GetMovieSize();

// Whether the main window was asked to close while a script ran, and is waiting for it to end.
bool IsClosePending();
void SetClosePending(bool pending);

}  // namespace tolvex
