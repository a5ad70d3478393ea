// The two run-length codings of bitmap files.
//
// Each decodes into zeroed rows and drops the pixels that would land beyond them. It gives false
// when the data ends inside an item; data that ends between items is a picture left unfinished.
#pragma once

#include "base/bytes.h"

namespace tolvex {

bool DecodeBmpRle8(ByteSpan data, std::span<uint8_t> rows, size_t stride);
bool DecodeBmpRle4(ByteSpan data, std::span<uint8_t> rows, size_t stride);

}  // namespace tolvex
