// The pictures of the projector's dialogs: loading them and drawing them.
#pragma once

#include <string>

#include "framework/handles.h"

namespace tolvex {

// The bitmap resource of that name, or else the bitmap file of that path, as a DIB section.
UniqueBitmap LoadBitmapFile(const std::string& name);

// The bitmap in a packed resource, read through a file in `temp_folder`. A failure is shown to the
// user and gives no bitmap.
UniqueBitmap LoadBackgroundBitmap(const char* name, const char* type,
                                  const std::string& temp_folder);

void DrawStretchedBitmap(HDC dc, const RECT& area, HBITMAP bitmap);

// The same, but what has the colour of the bitmap's bottom-left pixel is not drawn.
void DrawTransparentBitmap(HDC dc, const RECT& area, HBITMAP bitmap);

}  // namespace tolvex
