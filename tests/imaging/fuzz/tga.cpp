/*
 * Feeds the fuzzer's bytes to the TGA decoder and ignores the result.
 */
#include "imaging/codecs/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::DecodeTga({data, size});
  return 0;
}
