/*
 * Feeds the fuzzer's bytes to the BMP decoder and ignores the result.
 */
#include "imaging/codecs/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::DecodeBmp({data, size});
  return 0;
}
