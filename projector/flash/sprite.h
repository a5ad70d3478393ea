// The sprite of a desktop toy: the part of the movie that a transparent window shrinks to.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <optional>

#include "objects/host/stage.h"

namespace tolvex {

// Nothing while no script has named a sprite. It runs the movie's information frame, whose commands
// may do anything, such as close the window.
std::optional<TwipsRect> GetSpriteBoundsTwips(IDispatch* flash);

// In the pixels of the control's window. Nothing while the size of the movie is unknown.
std::optional<PixelRect> MovieRectToClient(IDispatch* flash, HWND control, PixelSize movie,
                                           const TwipsRect& rect);

}  // namespace tolvex
