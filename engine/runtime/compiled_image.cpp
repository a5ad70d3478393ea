#include "engine/runtime/compiled_image.h"

#include "base/byte_reader.h"
#include "base/file.h"

namespace tolvex {
namespace {

ByteSpan SkipCommentLine(ByteSpan bytes) {
  const std::string_view text = AsText(bytes);
  if (!text.starts_with('#')) return bytes;
  const size_t line_end = text.find('\n');
  return line_end == text.npos ? ByteSpan() : bytes.subspan(line_end + 1);
}

}  // namespace

bool HasImageMagic(ByteSpan bytes) {
  return AsText(SkipCommentLine(bytes)).starts_with(kImageMagic);
}

std::optional<ImageSectionList> ReadCompiledImage(ByteSpan bytes) {
  if (!HasImageMagic(bytes)) return std::nullopt;
  const ByteSpan image = SkipCommentLine(bytes);
  ByteReader reader(image);
  reader.skip(kImageMagic.size());

  ImageSectionList list;
  for (uint32_t kind = reader.u32(); kind != kEndOfSections; kind = reader.u32()) {
    const uint32_t offset = reader.u32();
    const uint32_t size = reader.u32();
    if (!reader.ok() || uint64_t{offset} + size > image.size()) return std::nullopt;
    list.sections.push_back({static_cast<SectionKind>(kind & 0xFF), offset, size});
  }
  list.image.assign(image.begin(), image.end());
  return list;
}

std::optional<ImageSectionList> ReadCompiledImageFile(std::FILE* file) {
  const std::optional<Bytes> bytes = ReadToEnd(file);
  return bytes ? ReadCompiledImage(*bytes) : std::nullopt;
}

}  // namespace tolvex
