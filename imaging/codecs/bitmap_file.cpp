#include "imaging/codecs/bitmap_file.h"

#include "base/byte_reader.h"

namespace tolvex {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kLargestHeaderSize = 124;  // BITMAPV5HEADER

// The compressions of the info header.
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

struct Layout {
  uint64_t header_size = 0;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bit_count = 0;
  uint32_t compression = kUncompressed;
  uint64_t image_size = 0;  // stated; only compressed pixels need it
  uint64_t colors = 0;      // entries of the colour table
  uint64_t color_size = 4;  // bytes of one entry
  uint64_t masks = 0;       // bytes of the bit fields after a plain info header
};

// The later headers hold their masks; after the first one they follow it.
uint64_t MaskBytes(uint32_t compression) {
  if (compression == kBitFields) return 12;
  return compression == kAlphaBitFields ? 16 : 0;
}

std::optional<Layout> ReadLayout(ByteReader& header) {
  Layout layout{.header_size = header.u32()};
  if (layout.header_size == kCoreHeaderSize) {
    layout.width = header.u16();
    layout.height = header.u16();
    header.skip(2);  // planes
    layout.bit_count = header.u16();
    layout.color_size = 3;
  } else if (layout.header_size >= kInfoHeaderSize && layout.header_size <= kLargestHeaderSize) {
    layout.width = header.i32();
    layout.height = header.i32();
    header.skip(2);
    layout.bit_count = header.u16();
    layout.compression = header.u32();
    layout.image_size = header.u32();
    header.skip(8);  // the resolution
    layout.colors = header.u32();
    if (layout.header_size == kInfoHeaderSize) layout.masks = MaskBytes(layout.compression);
  } else {
    return std::nullopt;
  }
  if (!header.ok() || layout.width <= 0 || layout.height == 0 || layout.bit_count == 0 ||
      layout.bit_count > 32) {
    return std::nullopt;
  }
  if (layout.bit_count <= 8) {
    const uint64_t most = uint64_t{1} << layout.bit_count;
    layout.colors = layout.colors == 0 || layout.colors > most ? most : layout.colors;
  }
  return layout;
}

// Rows of whole 32-bit words. Neither factor exceeds 2^32, so the product fits.
uint64_t PixelBytes(const Layout& layout) {
  const bool uncompressed =
      layout.compression == kUncompressed || layout.compression == kBitFields ||
      layout.compression == kAlphaBitFields || layout.header_size == kCoreHeaderSize;
  if (!uncompressed) return layout.image_size;
  const uint64_t row = (static_cast<uint64_t>(layout.width) * layout.bit_count + 31) / 32 * 4;
  const uint64_t rows = layout.height < 0 ? -layout.height : layout.height;
  return row * rows;
}

// What the colour table, the masks and the pixels take after the header.
uint64_t BodySize(const Layout& layout) {
  return layout.masks + layout.colors * layout.color_size + PixelBytes(layout);
}

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr uint64_t kIconDirectorySize = 6;
constexpr uint64_t kIconEntrySize = 16;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// An icon's bitmap stacks the colour pixels on a mask of one bit a pixel, each half its height.
bool IconPictureIsWhole(ByteSpan picture) {
  if (AsText(picture).starts_with(kPngSignature)) return true;
  ByteReader header(picture);
  auto layout = ReadLayout(header);
  if (!layout || layout->height < 2 || layout->height % 2 || layout->compression != kUncompressed) {
    return false;
  }
  layout->height /= 2;
  Layout mask = *layout;
  mask.bit_count = 1;
  return layout->header_size + BodySize(*layout) + PixelBytes(mask) <= picture.size();
}

}  // namespace

bool IconFileIsWhole(ByteSpan file) {
  ByteReader directory(file);
  const bool reserved_is_zero = directory.u16() == 0;
  const uint16_t type = directory.u16(), count = directory.u16();
  if (!directory.ok() || !reserved_is_zero || (type != kIconType && type != kCursorType) ||
      count == 0 || kIconDirectorySize + count * kIconEntrySize > file.size()) {
    return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    directory.skip(8);  // size, colours and planes, or the hot spot
    const uint64_t size = directory.u32(), offset = directory.u32();
    if (offset > file.size() || size > file.size() - offset) return false;
    if (!IconPictureIsWhole(file.subspan(offset, size))) return false;
  }
  return true;
}

namespace {

// A RIFF chunk list: four letters and a size, then the data, padded to an even length. A LIST's
// data begins with four more letters. Every frame of an animated cursor is an "icon" chunk.
bool ChunksAreWhole(ByteSpan chunks) {
  ByteReader reader(chunks);
  while (reader.remaining() > 0) {
    const std::string_view id = AsText(reader.bytes(4));
    const ByteSpan data = reader.bytes(reader.u32());
    if (!reader.ok()) return false;
    if (data.size() % 2 && reader.remaining() > 0) reader.skip(1);
    if (id == "LIST" && (data.size() < 4 || !ChunksAreWhole(data.subspan(4)))) return false;
    if (id == "icon" && !IconFileIsWhole(data)) return false;
  }
  return true;
}

}  // namespace

bool CursorFileIsWhole(ByteSpan file) {
  ByteReader riff(file);
  if (AsText(riff.bytes(4)) != "RIFF") return IconFileIsWhole(file);
  const ByteSpan form = riff.bytes(riff.u32());
  return riff.ok() && form.size() >= 4 && AsText(form.first(4)) == "ACON" &&
         ChunksAreWhole(form.subspan(4));
}

bool BitmapFileIsWhole(ByteSpan file) {
  ByteReader reader(file);
  const bool is_bitmap = AsText(reader.bytes(2)) == "BM";
  reader.skip(8);  // the file's size, which writers get wrong, and two reserved words
  const uint64_t pixels_offset = reader.u32();
  const auto layout = ReadLayout(reader);
  if (!is_bitmap || !reader.ok() || !layout) return false;
  const uint64_t table_end =
      kFileHeaderSize + layout->header_size + layout->masks + layout->colors * layout->color_size;
  const uint64_t pixels_start = pixels_offset != 0 ? pixels_offset : table_end;
  const uint64_t pixels = PixelBytes(*layout);
  // Compressed pixels of no stated size would be read until their end mark, wherever that is.
  return pixels > 0 && table_end <= file.size() && pixels_start <= file.size() &&
         pixels <= file.size() - pixels_start;
}

}  // namespace tolvex
