#include "objects/system/number_bytes.h"

#include "base/byte_reader.h"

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

}  // namespace tolvex
