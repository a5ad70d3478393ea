#include "objects/system/value_bytes.h"

#include <map>

#include "base/byte_reader.h"
#include "engine/runtime/array.h"
#include "engine/runtime/strings.h"

namespace tolvex {

void AppendFloat(Bytes& out, double number) {
  AppendLittleEndian(out, std::bit_cast<uint32_t>(static_cast<float>(number)));
}

void AppendDouble(Bytes& out, double number) {
  AppendLittleEndian(out, std::bit_cast<uint64_t>(number));
}

void AppendUnicodeString(Bytes& out, std::u16string_view units) {
  for (const char16_t unit : units) AppendLittleEndian(out, unit);
  AppendLittleEndian(out, u'\0');
}

std::u16string UnitsOfBytes(ByteSpan bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  ByteReader reader(bytes);
  for (char16_t& unit : units) unit = reader.u16();
  return units;
}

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
