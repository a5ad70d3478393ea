/*
 * Loads a metafile by having Windows play it onto a canvas and taking the pixels from there. The
 * bytes are tried as a placeable metafile first, then as an enhanced one. Either way the outcome
 * is an enhanced metafile handle with a natural size, and a loader that cannot use the bytes hands
 * back an empty handle. The caller's width and height may replace the natural size, and the result
 * is clamped before the canvas is made.
 */
#include "imaging/codecs/metafile.h"

#include "base/file.h"
#include "imaging/canvas.h"

namespace tolvex {
namespace {

constexpr size_t kPlaceableHeaderSize = 22;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kMaxUnitsPerInch = 2540;
constexpr int kMemoryMetafile = 1, kDiskMetafile = 2;
constexpr int kMaxSide = 4000;

struct Size {
  int64_t width = 0, height = 0;
};

struct Metafile {
  UniqueHandleOf<HENHMETAFILE, DeleteEnhMetaFile> handle;
  // May be zero or negative as computed from an enhanced metafile, so read() tests it before use.
  Size natural_size;
};

struct PlaceableHeader {
  uint32_t key;
  uint16_t unused_handle;
  int16_t left, top, right, bottom;
  uint16_t units_per_inch;
};

PlaceableHeader ParsePlaceableHeader(ByteSpan bytes) {
  ByteReader in(bytes);
  // A braced list is evaluated from left to right, so the reads follow the order of the fields in
  // the file.
  return {in.u32(), in.u16(), in.i16(), in.i16(), in.i16(), in.i16(), in.u16()};
}

bool IsPlaceableWmfHeader(ByteSpan bytes) {
  // The last word is a checksum, which cancels the others.
  uint16_t sum = 0;
  for (ByteReader words(bytes); !words.atEnd();) sum ^= words.u16();
  const PlaceableHeader header = ParsePlaceableHeader(bytes);
  // Zeros alone would also cancel to a sum of 0, so the key is needed too. The lower bound on the
  // units keeps the later division from dividing by zero.
  return header.key == kPlaceableKey && sum == 0 && header.units_per_inch >= 1 &&
         header.units_per_inch <= kMaxUnitsPerInch;
}

// The plain metafile that follows the placeable header, or no bytes.
ByteSpan PlainWmfIn(ByteSpan bytes) {
  ByteReader header(bytes);
  const int type = header.u16();
  header.skip(2 * sizeof(uint16_t));  // the header's size and the version
  // The header counts its size in words of 16 bits. Doubling in 64 bits cannot wrap, even for
  // 0xFFFFFFFF.
  const uint64_t size = uint64_t{header.u32()} * sizeof(uint16_t);
  // Some programs count the placeable header too.
  if ((type != kMemoryMetafile && type != kDiskMetafile) || size < sizeof(METAHEADER) ||
      size > bytes.size() + kPlaceableHeaderSize) {
    return {};
  }
  return ByteReader(bytes).bytesUpTo(size);
}

// Only the proportions matter. Large extents keep the conversion's rounding out of sight.
METAFILEPICT ConversionFrame(Size size) {
  constexpr int kLargeExtent = 6553;
  // A size of 96 by 48 grows to 960 by 480 and then to 9600 by 4800, where it stops. At least one
  // side must be positive or the loop would not end, so the caller rejects empty sizes first.
  while (size.width <= kLargeExtent && size.height <= kLargeExtent) {
    size = {size.width * 10, size.height * 10};
  }
  return {MM_ANISOTROPIC, static_cast<LONG>(size.width), static_cast<LONG>(size.height)};
}

Metafile LoadPlaceableWmf(ByteSpan file) {
  ByteReader reader(file);
  const ByteSpan header_bytes = reader.bytes(kPlaceableHeaderSize);
  if (!IsPlaceableWmfHeader(header_bytes)) return {};
  const PlaceableHeader box = ParsePlaceableHeader(header_bytes);
  const ClientDC screen;
  // Converts the box to screen pixels: 2880 units at 1440 to the inch are 2 inches, or 192 pixels
  // at 96 dots per inch. A reversed box comes out negative and is refused below.
  const Size size{
      (box.right - box.left) * GetDeviceCaps(screen.get(), LOGPIXELSX) / box.units_per_inch,
      (box.bottom - box.top) * GetDeviceCaps(screen.get(), LOGPIXELSY) / box.units_per_inch};
  const ByteSpan plain = PlainWmfIn(reader.rest());
  if (plain.empty() || size.width <= 0 || size.height <= 0) return {};

  const METAFILEPICT frame = ConversionFrame(size);
  Metafile metafile{.natural_size = size};
  metafile.handle.reset(SetWinMetaFileBits(plain.size(), plain.data(), screen.get(), &frame));
  return metafile;
}

Metafile LoadEnhancedMetafile(ByteSpan file) {
  // Windows believes the header about how many bytes it has been given.
  ByteReader reader(file);
  reader.seek(offsetof(ENHMETAHEADER, nBytes));
  if (reader.u32() > file.size() || !reader.ok()) return {};

  Metafile metafile;
  metafile.handle.reset(SetEnhMetaFileBits(file.size(), file.data()));
  ENHMETAHEADER header;
  if (!metafile.handle || !GetEnhMetaFileHeader(metafile.handle.get(), sizeof header, &header)) {
    return {};
  }
  const RECTL& bounds = header.rclBounds;
  // Widened first, since the difference of two 32-bit edges may not fit into 32 bits.
  metafile.natural_size = {int64_t{bounds.right} - bounds.left,
                           int64_t{bounds.bottom} - bounds.top};
  return metafile;
}

// Keeps the proportions. 8000 by 10000 becomes 4000 by 5000 at the first test and 3200 by 4000 at
// the second. Each new pair is complete before it is assigned, so both of its sides are worked out
// from the old size.
Size ClampMetafileSize(Size size) {
  if (size.width > kMaxSide) size = {kMaxSide, size.height * kMaxSide / size.width};
  if (size.height > kMaxSide) size = {size.width * kMaxSide / size.height, kMaxSide};
  return size;
}

}  // namespace

std::optional<ImageData> MetafileCodec::read(const std::string& path, const LoadOptions& options) {
  const auto file = ReadWholeFile(path);
  if (!file) return std::nullopt;
  Metafile metafile = LoadPlaceableWmf(*file);
  if (!metafile.handle) metafile = LoadEnhancedMetafile(*file);
  Size size = metafile.natural_size;
  if (!metafile.handle || size.width <= 0 || size.height <= 0) return std::nullopt;

  // Each side is replaced by itself: giving only a width keeps the natural height, so the picture
  // is stretched.
  if (options.width_or_index != 0) size.width = options.width_or_index;
  if (options.height != 0) size.height = options.height;
  size = ClampMetafileSize(size);
  Canvas canvas(size.width, size.height);
  if (!canvas) return std::nullopt;
  // Must come before the playing, since a metafile paints only where its records draw.
  canvas.fill(options.background);
  PlayEnhMetaFile(canvas.dc(), metafile.handle.get(), &canvas.bounds());
  return BitmapToPackedDib(canvas.takeBitmap().get());
}

}  // namespace tolvex
