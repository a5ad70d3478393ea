// The check that a BMP file holds all that its headers promise, before the system's loader, which
// reads as far as they say, is given it.
#pragma once

#include "base/bytes.h"

namespace tolvex {

// True when the headers, the colour table and the pixels all fit in the file, for every layout that
// Windows loads: the core header, the info header and its later versions, with or without bit
// fields, uncompressed or compressed.
bool BitmapFileIsWhole(ByteSpan file);

}  // namespace tolvex
