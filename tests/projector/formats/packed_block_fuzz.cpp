#include "projector/resources/packed_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::DecodePackedBlock({data, size});
  return 0;
}
