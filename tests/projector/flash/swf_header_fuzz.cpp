#include <cstdio>

#include "objects/host/swf_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::Bytes bytes(data, data + size);
  tolvex::SwfHeaderReader reader(tolvex::UniqueFile(fmemopen(bytes.data(), size, "rb")));
  reader.ReadHeader();
  return 0;
}
