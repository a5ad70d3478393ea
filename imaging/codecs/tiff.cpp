#include "imaging/codecs/tiff.h"

#include <tiffio.h>

#include <cstdlib>

#include "base/byte_reader.h"
#include "base/file.h"

namespace tolvex {
namespace {

using UniqueTiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;
using Raster = std::unique_ptr<uint32_t[], decltype(&std::free)>;

UniqueTiff OpenTiff(const std::string& path) {
  // On Windows the library's own handlers show message boxes.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  return {TIFFOpen(path.c_str(), "rb"), TIFFClose};
}

// The library drops an orientation that it does not know, so that only the file can tell such a
// directory from one without the tag.
bool ListsOrientation(TIFF* tiff, const std::string& path) {
  constexpr size_t kEntrySize = 12;
  const UniqueFile file = OpenStdioFile(path, "rb");
  if (!file || TIFFIsBigTIFF(tiff)) return false;
  if (std::fseek(file.get(), TIFFCurrentDirOffset(tiff), SEEK_SET) != 0) return false;
  // The entries are sorted by their tags, and few tags are lower than this one.
  uint8_t directory[64 * kEntrySize];
  ByteReader reader({directory, std::fread(directory, 1, sizeof directory, file.get())});
  const auto word = [&] {
    return TIFFIsBigEndian(tiff) ? reader.bigEndian<uint16_t>() : reader.u16();
  };
  for (int entries = word(); entries > 0; --entries) {
    if (word() == TIFFTAG_ORIENTATION) return true;
    reader.skip(kEntrySize - sizeof(uint16_t));
  }
  return false;
}

bool HasPlausibleSize(TIFF* tiff, uint32_t width, uint32_t height) {
  // A fax coding spends one bit on a blank row, however long.
  constexpr uint32_t kBestCodedPixelsPerByte = 1 << 16, kBestPlainPixelsPerByte = 8;
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  return IsPlausibleSize(
      width, height, TIFFGetSizeProc(tiff)(TIFFClientdata(tiff)),
      compression == COMPRESSION_NONE ? kBestPlainPixelsPerByte : kBestCodedPixelsPerByte);
}

// The pixels in the order in which the file has them, or null.
Raster ReadRaster(TIFF* tiff, uint32_t width, uint32_t height, int orientation) {
  Raster raster(nullptr, std::free);
  const auto size = CheckedProduct(uint64_t{width} * height, sizeof(uint32_t));
  if (!size || !HasPlausibleSize(tiff, width, height)) return raster;
  raster.reset(static_cast<uint32_t*>(std::calloc(*size, 1)));
  // The library can flip but not transpose. Asked for the file's own orientation, it does neither.
  if (raster && !TIFFReadRGBAImageOriented(tiff, width, height, raster.get(), orientation,
                                           /*stop_on_error=*/1)) {
    raster.reset();
  }
  return raster;
}

// An orientation names the corner at which the file's first pixel belongs, and whether the file's
// rows are the picture's rows or its columns.
std::optional<ImageData> TurnUpright(const uint32_t* pixel, uint32_t width, uint32_t height,
                                     int orientation) {
  const bool transposed = orientation >= ORIENTATION_LEFTTOP;
  const int corner = transposed ? orientation - ORIENTATION_BOTLEFT : orientation;
  const bool from_right = corner == ORIENTATION_TOPRIGHT || corner == ORIENTATION_BOTRIGHT;
  const bool from_bottom = corner == ORIENTATION_BOTLEFT || corner == ORIENTATION_BOTRIGHT;

  auto image = transposed ? NewImageData(height, width, kTrueColorBits)
                          : NewImageData(width, height, kTrueColorBits);
  for (uint32_t row = 0; image && row < height; ++row) {
    for (uint32_t column = 0; column < width; ++column, ++pixel) {
      const int x = transposed ? row : column, y = transposed ? column : row;
      uint8_t* const out = (from_bottom ? image->row(y) : image->rowFromTop(y)) +
                           (from_right ? image->width() - 1 - x : x) * kTrueColorBytes;
      out[0] = TIFFGetB(*pixel);
      out[1] = TIFFGetG(*pixel);
      out[2] = TIFFGetR(*pixel);
    }
  }
  return image;
}

}  // namespace

std::optional<ImageData> TiffCodec::read(const std::string& path, const LoadOptions& options) {
  const UniqueTiff tiff = OpenTiff(path);
  const int index = options.width_or_index;
  if (!tiff || index < 0 || !TIFFSetDirectory(tiff.get(), index)) return std::nullopt;

  uint32_t width = 0, height = 0;
  uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (!TIFFGetField(tiff.get(), TIFFTAG_ORIENTATION, &orientation) &&
      ListsOrientation(tiff.get(), path)) {
    // With no way up, the picture has neither a width nor a height.
    return ImageData{.info = {.header = {.bit_count = kTrueColorBits}}};
  }
  const Raster raster = ReadRaster(tiff.get(), width, height, orientation);
  return raster ? TurnUpright(raster.get(), width, height, orientation) : std::nullopt;
}

int TiffCodec::countImages(const std::string& path) {
  const UniqueTiff tiff = OpenTiff(path);
  return tiff ? static_cast<int>(TIFFNumberOfDirectories(tiff.get())) : 0;
}

}  // namespace tolvex
