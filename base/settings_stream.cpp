#include "base/settings_stream.h"

#include "base/code_page.h"

namespace tolvex {

std::optional<std::string> ReadStreamStringAlloc(ByteReader& stream) {
  const uint64_t size = uint64_t{stream.u32()} * sizeof(char16_t);
  if (size == 0) return std::nullopt;
  ByteReader present(stream.bytesUpTo(size));
  if (present.remaining() < size) stream.fail();

  std::u16string units;
  while (const char16_t unit = present.u16()) units += unit;
  return Utf16ToAnsi(units, CodePage::kThread);
}

std::string ReadStreamString(ByteReader& stream, size_t max_length) {
  return ReadStreamStringAlloc(stream).value_or("").substr(0, max_length);
}

void WriteStreamString(Bytes& stream, std::optional<std::string_view> text) {
  const std::u16string units = text ? AnsiToUtf16(*text, CodePage::kThread) + u'\0' : u"";
  AppendLittleEndian<uint32_t>(stream, units.size());
  for (const char16_t unit : units) AppendLittleEndian<uint16_t>(stream, unit);
}

}  // namespace tolvex
