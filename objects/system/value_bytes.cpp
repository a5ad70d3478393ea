#include "objects/system/value_bytes.h"

#include <map>

#include "engine/runtime/array.h"
#include "engine/runtime/strings.h"

namespace tolvex {

std::optional<Bytes> ValueBytes(const ScriptValue& value) {
  Bytes bytes;
  if (value.isInteger()) {
    AppendLittleEndian(bytes, static_cast<uint32_t>(value.integer));
  } else if (value.isDouble()) {
    AppendDouble(bytes, value.number);
  } else if (value.isString()) {
    Append(bytes, AsBytes(StringValueToAnsi(value)));
  } else {
    return std::nullopt;
  }
  return bytes;
}

Bytes PackArray(const ScriptValue& array) {
  // The length may be anything, so the work follows the elements that exist.
  std::map<uint64_t, ScriptValue> elements;
  ForEachElement(*array.array, [&](const ArrayElement& element) {
    if (element.index < array.array->length) elements[element.index] = *element.value;
  });
  Bytes packed;
  for (const auto& [index, value] : elements) {
    if (const auto bytes = ValueBytes(value)) Append(packed, *bytes);
    if (value.isString()) packed.push_back(0);
  }
  return packed;
}

}  // namespace tolvex
