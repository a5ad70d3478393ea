#include <cstdlib>
#include <string>

#include "objects/system/registry/reg_value_data.h"

// The first byte picks the type, and the rest is the value's data as any program may store it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tolvex::ByteSpan bytes(data + 1, size - 1);
  const tolvex::RegistryData value = tolvex::RegistryDataOf(data[0] % 10, bytes);
  if (const auto* text = std::get_if<std::string>(&value); text && text->size() > bytes.size()) {
    std::abort();
  }
  if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
    size_t total = 0;
    for (const std::string& text : *texts) {
      if (text.empty() || text.find('\0') != text.npos) std::abort();
      total += text.size() + 1;
    }
    if (total > bytes.size() + 1) std::abort();
  }
  return 0;
}
