// The pixels behind an Image: a device-independent bitmap of 1, 4, 8 or 24 bits, uncompressed, with
// its bottom row first and each row padded to four bytes.
//
// The records have Windows' layout, so GDI takes them as they are, but need none of its headers.
#pragma once

#include <array>

#include "base/byte_reader.h"

namespace tolvex {

// 0x00BBGGRR, like a COLORREF.
using ColorRef = uint32_t;
inline constexpr ColorRef kWhite = 0xFFFFFF;

// An RGBQUAD.
struct PaletteEntry {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;

  bool operator==(const PaletteEntry&) const = default;
};

constexpr PaletteEntry ToPaletteEntry(ColorRef color) {
  return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
          static_cast<uint8_t>(color)};
}

// An entry as GIF and PCX files have it: red, green, blue.
inline PaletteEntry ReadRgbEntry(ByteReader& reader) {
  const uint8_t red = reader.u8(), green = reader.u8(), blue = reader.u8();
  return {blue, green, red};
}

// A BITMAPINFOHEADER.
struct BitmapHeader {
  uint32_t size = sizeof(BitmapHeader);
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  int32_t x_pixels_per_meter = 0;
  int32_t y_pixels_per_meter = 0;
  uint32_t colors_used = 0;  // 0 for the whole table
  uint32_t colors_important = 0;
};
static_assert(sizeof(BitmapHeader) == 40);

// A BITMAPINFO. Its table always has room for the widest index, so no pixel can point outside it.
struct BitmapInfo {
  BitmapHeader header;
  std::array<PaletteEntry, 256> colors;
};

inline constexpr int kTrueColorBits = 24;
inline constexpr size_t kTrueColorBytes = 3;

constexpr size_t PaletteSizeForBitCount(int bit_count) {
  return bit_count == 1 || bit_count == 4 || bit_count == 8 ? size_t{1} << bit_count : 0;
}

constexpr uint64_t RowStride(uint64_t width, int bit_count) {
  return (width * bit_count + 31) / 32 * 4;
}

// Pixel x of a row of 1, 4 or 8 bits. The leftmost pixel of a byte is in its highest bits.
constexpr uint8_t PaletteIndexAt(const uint8_t* row, size_t x, int bit_count) {
  if (bit_count == 8) return row[x];
  if (bit_count == 4) return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
  return row[x / 8] >> (7 - x % 8) & 1;
}

struct ImageData {
  int width() const { return info.header.width; }
  int height() const { return info.header.height; }
  int bitCount() const { return info.header.bit_count; }
  size_t stride() const { return RowStride(width(), bitCount()); }
  bool isTrueColor() const { return bitCount() == kTrueColorBits; }

  // Rows are counted from the bottom, as they are stored.
  uint8_t* row(int y) { return bits.data() + y * stride(); }
  const uint8_t* row(int y) const { return bits.data() + y * stride(); }
  uint8_t* rowFromTop(int y) { return row(height() - 1 - y); }
  const uint8_t* rowFromTop(int y) const { return row(height() - 1 - y); }

  std::span<PaletteEntry> palette() {
    return {&info.colors[0], PaletteSizeForBitCount(bitCount())};
  }
  std::span<const PaletteEntry> palette() const {
    return {&info.colors[0], PaletteSizeForBitCount(bitCount())};
  }

  BitmapInfo info;
  Bytes bits;
};

// Both sides are positive, and the rows would not take up most of a process's addresses.
bool IsPossibleImageSize(int64_t width, int64_t height, int bit_count);

// An image with every pixel and table entry zero. Nothing when the size is not possible or memory
// runs out.
std::optional<ImageData> NewImageData(int64_t width, int64_t height, int bit_count);

// Entry i of an 8-bit image's table becomes the grey level i.
void SetGreyRampPalette(ImageData& image);
// Whether an 8-bit image's indexes are its grey levels, for all entries in use.
bool IsGreyRampPalette(const ImageData& image);

// Exchanges the rows end for end, at any bit count.
void ReverseRows(ImageData& image);

// Writes a row of an image with a table as blue, green and red bytes.
void LookUpRow(const ImageData& image, int y, uint8_t* out);

}  // namespace tolvex
