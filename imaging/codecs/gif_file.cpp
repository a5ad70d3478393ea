/*
 * Splits the bytes of a GIF file into its screen and a list of images and extensions. One reader
 * passes through all the functions, so each must consume exactly its own part for the next
 * introducer byte to be found. Pixel codes are joined into one run of bytes but not decoded.
 */
#include "imaging/codecs/gif_file.h"

#include "base/file.h"

namespace tolvex {
namespace {

constexpr size_t kSignatureSize = 6;
constexpr uint8_t kImageIntroducer = ',', kExtensionIntroducer = '!';

// In the packed byte of the screen's and of an image's descriptor.
enum Flags : uint8_t { kTableSizeBits = 0x07, kInterlaced = 0x40, kHasColorTable = 0x80 };

GifColorTable ReadColorTable(ByteReader& reader, uint8_t flags) {
  // The low three bits give the size as a power of two: flags of 0x80 make 2 << 0 = 2 colours, and
  // 0x87 make 2 << 7 = 256, the most there can be.
  GifColorTable colors(flags & kHasColorTable ? 2 << (flags & kTableSizeBits) : 0);
  for (PaletteEntry& entry : colors) entry = ReadRgbEntry(reader);
  return colors;
}

GifScreen ReadScreen(ByteReader& reader) {
  GifScreen screen{.width = reader.u16(), .height = reader.u16()};
  const uint8_t flags = reader.u8();
  screen.background_index = reader.u8();
  screen.pixel_aspect = reader.u8();
  screen.colors = ReadColorTable(reader, flags);
  return screen;
}

GifImage ReadImage(ByteReader& reader) {
  GifImage image{
      .left = reader.u16(), .top = reader.u16(), .width = reader.u16(), .height = reader.u16()};
  const uint8_t flags = reader.u8();
  image.is_interlaced = flags & kInterlaced;
  image.colors = ReadColorTable(reader, flags);
  image.minimum_code_size = reader.u8();
  while (const uint8_t size = reader.u8()) Append(image.codes, reader.bytesUpTo(size));
  return image;
}

GifExtension ReadExtension(ByteReader& reader) {
  GifExtension extension{.label = reader.u8()};
  // A size of zero ends the list of blocks. The end of the bytes reads as zero too, so a file cut
  // short also ends the loop.
  while (const uint8_t size = reader.u8()) {
    // The block gets its full stated size first, so one that is cut short keeps zeros at its end.
    std::ranges::copy(reader.bytesUpTo(size), extension.data.emplace_back(size).begin());
  }
  return extension;
}

}  // namespace

std::optional<GifFile> ReadGifStream(ByteSpan bytes) {
  ByteReader reader(bytes);
  // All six bytes are consumed but only the first three compared, so any version is accepted.
  if (!AsText(reader.bytesUpTo(kSignatureSize)).starts_with("GIF")) return std::nullopt;
  GifFile file{.screen = ReadScreen(reader)};
  while (true) {
    switch (reader.u8()) {
      case kImageIntroducer:
        file.blocks.emplace_back(ReadImage(reader));
        break;
      case kExtensionIntroducer:
        file.blocks.emplace_back(ReadExtension(reader));
        break;
      default:  // the trailer, the end of the bytes, or stray data
        return file;
    }
  }
}

std::optional<GifFile> ReadGifFile(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  return bytes ? ReadGifStream(*bytes) : std::nullopt;
}

}  // namespace tolvex
