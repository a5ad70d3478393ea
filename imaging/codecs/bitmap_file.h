// The checks that a picture file holds all that its headers promise, before the system's loader,
// which reads as far as they say, is given it.
#pragma once

#include "base/bytes.h"

namespace tolvex {

// True when the headers, the colour table and the pixels all fit in the file, for every layout that
// Windows loads: the core header, the info header and its later versions, with or without bit
// fields, uncompressed or compressed.
bool BitmapFileIsWhole(ByteSpan file);

// The same for an icon or cursor file: its directory, and each of its pictures, a PNG stream or a
// bitmap with its mask.
bool IconFileIsWhole(ByteSpan file);

// The same for what LoadCursorFromFile takes: a cursor file, or an animated one whose frames are
// icons or cursors.
bool CursorFileIsWhole(ByteSpan file);

}  // namespace tolvex
