/*
 * Parses the fuzzer's bytes as an MX answer and aborts if a record's name exceeds 255 characters.
 */
#include <cstdlib>

#include "net/inet/mx_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const tolvex::MxRecord& record : tolvex::ParseMxAnswer({data, size})) {
    if (record.name.size() > 255) std::abort();
  }
  return 0;
}
