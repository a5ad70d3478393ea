/*
 * Decodes a TGA file held in memory to 8-bit indexes or to 24-bit colour. The header, the
 * identification field, the colour map and the pixels are read in that order through a single
 * reader, so each step must consume exactly its own bytes. Read errors collect in the reader and
 * are tested at a few points, the last one after the rows. A picture stored from right to left is
 * mirrored at the end.
 */
#include "imaging/codecs/tga.h"

#include "base/byte_reader.h"
#include "base/file.h"
#include "imaging/pixels/geometry.h"

namespace tolvex {
namespace {

// An image type is one of the first three, with or without the flag.
enum ImageType : uint8_t { kColorMapped = 1, kTrueColor = 2, kGrey = 3, kRunLengthFlag = 8 };
enum Descriptor : uint8_t { kRightToLeft = 0x10, kTopToBottom = 0x20 };

constexpr uint8_t kRunPacket = 0x80;
constexpr uint32_t kLongestPacket = 128;

struct TgaHeader {
  uint8_t id_length, map_type, image_type;
  uint16_t map_start, map_length;
  uint8_t map_depth;
  uint16_t left, bottom, width, height;
  uint8_t depth, descriptor;

  // Type 10 is 2 with the flag, so true colour in packets. Other stray bits stay in the result and
  // push it past kGrey, which IsSupported refuses.
  int kind() const { return image_type & ~kRunLengthFlag; }
  bool isCoded() const { return image_type & kRunLengthFlag; }
};

TgaHeader ReadHeader(ByteReader& in) {
  // The braces fix the order of the reads, so the fields of TgaHeader must stay in file order.
  return {in.u8(),  in.u8(),  in.u8(),  in.u16(), in.u16(), in.u8(),
          in.u16(), in.u16(), in.u16(), in.u16(), in.u8(),  in.u8()};
}

bool IsColorDepth(int depth) {
  return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

bool IsSupported(const TgaHeader& header) {
  return header.kind() >= kColorMapped && header.kind() <= kGrey &&
         (header.depth == 8 || IsColorDepth(header.depth)) &&
         header.map_length <= PaletteSizeForBitCount(8);
}

// An 8-bit pixel's index comes back in the first byte. Alpha is dropped.
PaletteEntry ReadPixel(ByteReader& reader, int depth) {
  if (depth == 8) return {reader.u8()};
  if (depth <= 16) {
    const uint16_t bits = reader.u16();
    // Each channel has 5 bits, which become the top bits of a byte: 31 gives 248. The cast drops
    // the bits of the higher channels, so 0x7C00 is red 248 with green and blue 0.
    const auto channel = [=](int shift) { return static_cast<uint8_t>(bits >> shift << 3); };
    return {channel(0), channel(5), channel(10)};
  }
  const PaletteEntry pixel{reader.u8(), reader.u8(), reader.u8()};
  if (depth == 32) reader.skip(1);
  return pixel;
}

void ReadColorMap(ByteReader& reader, const TgaHeader& header, std::span<PaletteEntry> palette) {
  if (header.map_type == 0 || header.map_length == 0) return;
  if (!IsColorDepth(header.map_depth)) return reader.fail();
  for (size_t i = 0; i < header.map_length; ++i) {
    const PaletteEntry entry = ReadPixel(reader, header.map_depth);
    // Entries beyond the palette are read but not kept, because the pixels start only after the
    // last one. A map of 10 entries from 250 on fills 250 to 255 and drops four.
    if (header.map_start + i < palette.size()) palette[header.map_start + i] = entry;
  }
}

// The file's pixels, one after another. A packet takes no notice of where a row ends.
class PixelStream {
 public:
  PixelStream(ByteReader& reader, const TgaHeader& header) : reader_(reader), header_(header) {}

  // In a coded file, 0x82 starts a run of 3 pixels with one stored value, and 0x02 is followed by
  // 3 stored pixels. The state lives in the object, so a packet left open at the end of a row goes
  // on in the next.
  PaletteEntry next() {
    if (!header_.isCoded()) return ReadPixel(reader_, header_.depth);
    const bool starts_packet = left_in_packet_ == 0;
    if (starts_packet) {
      const uint8_t packet = reader_.u8();
      is_run_ = packet & kRunPacket;
      left_in_packet_ = packet % kLongestPacket + 1;
    }
    --left_in_packet_;
    if (starts_packet || !is_run_) pixel_ = ReadPixel(reader_, header_.depth);
    return pixel_;
  }

 private:
  ByteReader& reader_;
  const TgaHeader& header_;
  uint32_t left_in_packet_ = 0;
  bool is_run_ = false;
  PaletteEntry pixel_;
};

void ReadRows(ByteReader& reader, const TgaHeader& header, ImageData& image) {
  PixelStream pixels(reader, header);
  for (int y = 0; y < header.height && reader.ok(); ++y) {
    // Rows come from the bottom up unless the flag says otherwise.
    uint8_t* out = header.descriptor & kTopToBottom ? image.rowFromTop(y) : image.row(y);
    for (int x = 0; x < header.width; ++x) {
      const PaletteEntry pixel = pixels.next();
      *out++ = pixel.blue;
      // An 8-bit pixel is an index and fills a single byte of the row.
      if (header.depth == 8) continue;
      *out++ = pixel.green;
      *out++ = pixel.red;
    }
  }
}

}  // namespace

std::optional<ImageData> DecodeTga(ByteSpan file) {
  ByteReader reader(file);
  const TgaHeader header = ReadHeader(reader);
  reader.skip(header.id_length);
  if (!reader.ok() || !IsSupported(header)) return std::nullopt;
  // No picture comes of a file that is cut short, so even a modest size must fit into it.
  const uint64_t most_pixels =
      uint64_t{reader.remaining()} * (header.isCoded() ? kLongestPacket : 1);
  // Multiplied in 64 bits, since 65535 by 65535 would overflow an int. A plain pixel takes at
  // least one byte, and a packet gives at most 128.
  if (uint64_t{header.width} * header.height > most_pixels) return std::nullopt;

  auto image = NewImageData(header.width, header.height, header.depth == 8 ? 8 : kTrueColorBits);
  if (!image) return std::nullopt;
  ReadColorMap(reader, header, image->palette());
  // Comes after the map has been read, so that a grey picture gets the ramp even if the file
  // carries a map.
  if (header.depth == 8 && header.kind() == kGrey) SetGreyRampPalette(*image);
  ReadRows(reader, header, *image);
  // Catches a map of unknown depth as well as pixels that ran out, since both only mark the
  // reader.
  if (!reader.ok()) return std::nullopt;
  if (header.descriptor & kRightToLeft && !MirrorImage(*image)) return std::nullopt;
  return image;
}

std::optional<ImageData> TgaCodec::read(const std::string& path, const LoadOptions&) {
  const auto file = ReadWholeFile(path);
  return file ? DecodeTga(*file) : std::nullopt;
}

}  // namespace tolvex
