// The container of the executable's compressed resources:
//
//   "QZ", u16 version 1, u32 unpacked size, u32 packed size, u32 CRC-32, zlib stream
//
// The CRC is not compared, as the zlib stream has a checksum of its own.
#pragma once

#include "base/bytes.h"

namespace tolvex {

struct UnpackedBlock {
  Bytes bytes;                    // empty after a failure
  const char* failure = nullptr;  // the text for the user
};

UnpackedBlock DecodePackedBlock(ByteSpan block);

}  // namespace tolvex
