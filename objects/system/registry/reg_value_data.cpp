#include "objects/system/registry/reg_value_data.h"

#include "objects/system/number_bytes.h"
#include "objects/system/registry/string_list.h"

namespace tolvex {

RegistryData RegistryDataOf(uint32_t type, ByteSpan data) {
  if (data.empty()) return {};
  const bool has_word = data.size() >= sizeof(uint32_t);
  switch (type) {
    case kRegNone:
    case kRegBinary:
    case kRegLink:
      return std::string(AsText(data));
    case kRegWord:
      if (has_word) return int64_t{NumberOfBytes<uint32_t>(data)};
      return {};
    case kRegBigEndianWord:
      if (has_word) return int64_t{NumberOfBytes<int32_t>(data)};
      return {};
    case kRegTextList:
      if (data[0]) return SplitStringList(AsText(data));
      return {};
    case kRegText:
    case kRegExpandableText:
    case kRegResourceList:
      return std::string(UpToNul(AsText(data)));
    default:
      return {};
  }
}

}  // namespace tolvex
