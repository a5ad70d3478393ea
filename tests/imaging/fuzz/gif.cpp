/*
 * Parses the fuzzer's bytes as a GIF stream and, if that succeeds, extracts images 0 and 1.
 */
#include "imaging/codecs/gif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto file = tolvex::ReadGifStream({data, size})) {
    for (const int index : {0, 1}) tolvex::ExtractGifImage(*file, {.width_or_index = index});
  }
  return 0;
}
