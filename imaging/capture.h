// Pictures that come from outside a file: the screen, the movie, and the packed DIBs that the
// clipboard and scanners hand over.
#pragma once

#include <windows.h>

#include "engine/runtime/host_call.h"
#include "framework/handles.h"
#include "imaging/image_data.h"
#include "objects/host/class_host.h"

namespace tolvex {

// Each gives a 24-bit bitmap of the rectangle's size, or null, also for a rectangle wholly outside
// what it captures. Its corners may be in any order. The movie's rectangle is in the client area of
// the control's window, and the picture shows that part of the movie as the window does.
UniqueBitmap CaptureScreenRect(const RECT& area);
UniqueBitmap CaptureMovieRect(ScriptClassHost& host, const RECT& area);

// What is captured when no rectangle is given. The second is empty while there is no control.
RECT WholeScreenRect();
RECT WholeMovieRect(ScriptClassHost& host);

// The rectangle that a script gives as left, top, right and bottom, where an edge that is no
// integer is 0. When that is empty, `whole`.
RECT AreaArgument(const HostCall& call, const RECT& whole);

// The DIB goes through a file in the run's folder. A file error on the way is shown to the user.
std::optional<ImageData> GlobalDibToImageData(ScriptClassHost& host, HGLOBAL dib);

}  // namespace tolvex
