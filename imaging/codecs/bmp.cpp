#include "imaging/codecs/bmp.h"

#include <bit>

#include "base/byte_reader.h"
#include "base/file.h"
#include "imaging/codecs/bmp_rle.h"

namespace tolvex {
namespace {

constexpr std::string_view kSignature = "BM";
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kShortestInfoHeaderSize = 16;
constexpr uint32_t kLongestInfoHeaderSize = 124;

enum Compression : uint32_t { kPlain, kRle8, kRle4, kBitfields };

// Blue, green, red.
using ChannelMasks = std::array<uint32_t, 3>;
constexpr ChannelMasks kMasks555 = {0x1F, 0x3E0, 0x7C00};
constexpr ChannelMasks kMasks888 = {0xFF, 0xFF00, 0xFF0000};

// All that stands between the file header and the pixels.
struct DibDescription {
  BitmapInfo info;
  ChannelMasks masks;
};

BitmapHeader ReadCoreHeader(ByteReader& fields) {
  return {.width = fields.u16(),
          .height = fields.u16(),
          .planes = fields.u16(),
          .bit_count = fields.u16()};
}

// The fields that a short header lacks read as zero.
BitmapHeader ReadInfoHeader(ByteReader& fields) {
  return {.width = fields.i32(),
          .height = fields.i32(),
          .planes = fields.u16(),
          .bit_count = fields.u16(),
          .compression = fields.u32(),
          .image_size = fields.u32(),
          .x_pixels_per_meter = fields.i32(),
          .y_pixels_per_meter = fields.i32(),
          .colors_used = fields.u32(),
          .colors_important = fields.u32()};
}

void ReadColorTable(ByteReader& reader, size_t entry_size, BitmapInfo& info) {
  const uint32_t full_size = PaletteSizeForBitCount(info.header.bit_count);
  const uint32_t listed = info.header.colors_used != 0 ? info.header.colors_used : full_size;
  if (full_size != 0 && listed > info.colors.size()) return reader.fail();

  // Entries that no pixel of this depth can name are passed over.
  info.header.colors_used = std::min(listed, full_size);
  ByteReader table(reader.bytes(uint64_t{listed} * entry_size));
  for (PaletteEntry& entry : std::span(info.colors).first(info.header.colors_used)) {
    entry = {table.u8(), table.u8(), table.u8()};
    if (entry_size == sizeof entry) entry.reserved = table.u8();
  }
}

DibDescription ReadDibDescription(ByteReader& reader) {
  const uint32_t size = reader.u32();
  const bool is_core = size == kCoreHeaderSize;
  if (!is_core && (size < kShortestInfoHeaderSize || size > kLongestInfoHeaderSize)) reader.fail();
  ByteReader fields(reader.bytes(size - sizeof size));

  DibDescription dib{{is_core ? ReadCoreHeader(fields) : ReadInfoHeader(fields)}};
  dib.masks = dib.info.header.bit_count == 16 ? kMasks555 : kMasks888;
  if (dib.info.header.compression == kBitfields) {
    // Red comes first. The longer headers hold the masks, and the usual one is followed by them.
    ByteReader& masks = size == sizeof(BitmapHeader) ? reader : fields;
    for (size_t channel = dib.masks.size(); channel-- > 0;) dib.masks[channel] = masks.u32();
  }
  ReadColorTable(reader, is_core ? kTrueColorBytes : sizeof(PaletteEntry), dib.info);
  return dib;
}

// The highest bit of each mask lands on the highest bit of its channel.
void ConvertBitfieldPixels(ByteSpan row, uint8_t* out, ChannelMasks masks, int count,
                           int bit_count) {
  if (bit_count == 16) {
    for (uint32_t& mask : masks) mask &= 0xFFFF;
  }
  ByteReader pixels(row);
  for (int x = 0; x < count; ++x) {
    const uint64_t pixel = bit_count == 16 ? pixels.u16() : pixels.u32();
    for (const uint32_t mask : masks) {
      *out++ = static_cast<uint8_t>((pixel & mask) << 8 >> std::bit_width(mask));
    }
  }
}

std::optional<ImageData> DecodePlainRows(ByteReader& reader, const DibDescription& dib,
                                         uint32_t height) {
  const int width = dib.info.header.width, bit_count = dib.info.header.bit_count;
  const uint64_t stride = RowStride(width, bit_count);
  // Some programs leave out the padding of the last row.
  const uint64_t padding = stride - (uint64_t{1} * width * bit_count + 7) / 8;
  if ((reader.remaining() + padding) / stride < height) return std::nullopt;

  const bool has_fields = bit_count == 16 || bit_count == 32;
  auto image = NewImageData(width, height, has_fields ? kTrueColorBits : bit_count);
  for (int y = 0; image && y < image->height(); ++y) {
    const ByteSpan row = reader.bytesUpTo(stride);
    if (has_fields) {
      ConvertBitfieldPixels(row, image->row(y), dib.masks, width, bit_count);
    } else {
      std::ranges::copy(row, image->row(y));
    }
  }
  return image;
}

std::optional<ImageData> DecodeCodedRows(ByteSpan data, const BitmapHeader& header,
                                         uint32_t height) {
  constexpr uint32_t kBestPixelsPerByte = 128;
  if (!IsPlausibleSize(header.width, height, data.size(), kBestPixelsPerByte)) return std::nullopt;
  auto image = NewImageData(header.width, height, header.bit_count);
  const auto decode = header.compression == kRle8 ? DecodeBmpRle8 : DecodeBmpRle4;
  if (!image || !decode(data, image->bits, image->stride())) return std::nullopt;
  return image;
}

// The rows in the order of the file.
std::optional<ImageData> DecodeRows(ByteReader& reader, const DibDescription& dib) {
  const BitmapHeader& header = dib.info.header;
  if (header.width <= 0) return std::nullopt;
  const auto height = static_cast<uint32_t>(std::abs(int64_t{header.height}));
  const bool is_plain = header.compression == kPlain;
  switch (header.bit_count) {
    case 1:
    case 4:
    case 8:
      if (header.compression == kRle8 || header.compression == kRle4) {
        return DecodeCodedRows(reader.rest(), header, height);
      }
      [[fallthrough]];
    case 24:
      return is_plain ? DecodePlainRows(reader, dib, height) : std::nullopt;
    case 32:
      if (!is_plain && header.compression != kBitfields) return std::nullopt;
      [[fallthrough]];
    case 16:
      return DecodePlainRows(reader, dib, height);
    default:
      return std::nullopt;
  }
}

Bytes FileHeader(size_t description_size, size_t pixels_size) {
  const auto offset = static_cast<uint32_t>(kFileHeaderSize + description_size);
  Bytes header(kSignature.begin(), kSignature.end());
  AppendLittleEndian(header, static_cast<uint32_t>(offset + pixels_size));
  AppendLittleEndian(header, uint32_t{0});  // reserved
  AppendLittleEndian(header, offset);
  return header;
}

}  // namespace

std::optional<ImageData> DecodeBmp(ByteSpan file) {
  ByteReader reader(file);
  if (AsText(reader.bytes(kSignature.size())) != kSignature) return std::nullopt;
  reader.skip(2 * sizeof(uint32_t));  // the file's size and the reserved words
  const uint32_t pixels_offset = reader.u32();
  const DibDescription dib = ReadDibDescription(reader);
  if (!reader.ok()) return std::nullopt;
  // Some programs leave the offset zero, and mean that the pixels follow the table.
  if (pixels_offset > reader.position() && pixels_offset < file.size()) reader.seek(pixels_offset);

  auto image = DecodeRows(reader, dib);
  if (!image) return std::nullopt;
  image->info.colors = dib.info.colors;
  image->info.header.colors_used = dib.info.header.colors_used;
  image->info.header.colors_important = dib.info.header.colors_important;
  image->info.header.x_pixels_per_meter = dib.info.header.x_pixels_per_meter;
  image->info.header.y_pixels_per_meter = dib.info.header.y_pixels_per_meter;
  if (const bool top_row_first = dib.info.header.height < 0; top_row_first) ReverseRows(*image);
  return image;
}

std::optional<ImageData> LoadBmpFile(const std::string& path) {
  return BmpCodec().load(path);
}

bool SaveBmpFile(const std::string& path, const ImageData& image) {
  static_assert(std::endian::native == std::endian::little);
  const ByteSpan description(reinterpret_cast<const uint8_t*>(&image.info),
                             sizeof(BitmapHeader) + image.palette().size_bytes());
  const Bytes header = FileHeader(description.size(), image.bits.size());

  ReplacementFile file(path);
  if (!file) return false;
  for (const ByteSpan part : {ByteSpan(header), description, ByteSpan(image.bits)}) {
    if (!WriteAll(file.get(), part)) return false;
  }
  return file.commit();
}

Bytes BmpFileHeaderFor(ByteSpan dib) {
  ByteReader reader(dib);
  ReadDibDescription(reader);
  return FileHeader(reader.position(), reader.remaining());
}

std::optional<ImageData> BmpCodec::read(const std::string& path, const LoadOptions&) {
  const auto file = ReadWholeFile(path);
  return file ? DecodeBmp(*file) : std::nullopt;
}

bool BmpCodec::write(const std::string& path, const ImageData& image, int) {
  return SaveBmpFile(path, image);
}

}  // namespace tolvex
