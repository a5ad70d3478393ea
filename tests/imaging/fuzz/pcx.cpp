/*
 * Feeds the fuzzer's bytes to the PCX decoder and ignores the result.
 */
#include "imaging/codecs/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::DecodePcx({data, size});
  return 0;
}
