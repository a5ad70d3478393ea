/*
 * Maps a path's extension to a codec and to the facts callers need before loading or saving, all
 * from one table. It also holds the public entry points of ImageCodec, which pass each call to the
 * codec's private virtual method and turn a lack of memory into an ordinary failure.
 */
#include "imaging/codecs/image_codec.h"

#include <new>

#include "base/ascii.h"
#include "imaging/codecs/bmp.h"
#include "imaging/codecs/gif.h"
#include "imaging/codecs/jpeg.h"
#include "imaging/codecs/pcx.h"
#include "imaging/codecs/png.h"
#include "imaging/codecs/tga.h"
#include "imaging/codecs/tiff.h"

#ifdef _WIN32
#include "imaging/codecs/icon.h"
#include "imaging/codecs/metafile.h"
#endif

namespace tolvex {
namespace {

template <typename Codec>
std::unique_ptr<ImageCodec> Create() {
  return std::make_unique<Codec>();
}

// These defaults serve the table rows that leave a field out, and also a path of unknown
// extension: no codec, no index, and a size and quality of 0.
struct FileFormat {
  std::string_view extension;
  std::unique_ptr<ImageCodec> (*create)() = nullptr;
  bool uses_index = false;
  int default_size = 0;
  int default_quality = 0;
};

// Each extension starts with its only dot, so none is the ending of another and the order of the
// rows does not matter.
constexpr FileFormat kFormats[] = {
#ifdef _WIN32
    {.extension = ".wmf", .create = Create<MetafileCodec>},
    {.extension = ".emf", .create = Create<MetafileCodec>},
    {.extension = ".ico", .create = Create<IconCodec>, .default_size = 16},
#endif
    {.extension = ".bmp", .create = Create<BmpCodec>},
    {.extension = ".jpg", .create = Create<JpegCodec>, .default_quality = 100},
    {.extension = ".jpeg", .create = Create<JpegCodec>, .default_quality = 100},
    {.extension = ".gif", .create = Create<GifCodec>, .uses_index = true},
    {.extension = ".tga", .create = Create<TgaCodec>},
    {.extension = ".tif", .create = Create<TiffCodec>, .uses_index = true},
    {.extension = ".tiff", .create = Create<TiffCodec>, .uses_index = true},
    {.extension = ".png", .create = Create<PngCodec>, .default_quality = 5},
    {.extension = ".pcx", .create = Create<PcxCodec>},
};

FileFormat FormatOf(std::string_view path) {
  for (const FileFormat& format : kFormats) {
    if (EndsWithIgnoringCase(path, format.extension)) return format;
  }
  return {};
}

// What the operation gives, or when memory runs out the empty value of that type.
auto UnlessOutOfMemory(auto operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    // This is no image for load, false for save and 0 for count. Only std::bad_alloc is caught
    // here; any other exception would pass through.
    return {};
  }
}

}  // namespace

std::optional<ImageData> ImageCodec::load(const std::string& path, const LoadOptions& options) {
  return UnlessOutOfMemory([&] { return read(path, options); });
}

bool ImageCodec::save(const std::string& path, const ImageData& image, int quality) {
  return UnlessOutOfMemory([&] { return write(path, image, quality); });
}

int ImageCodec::count(const std::string& path) {
  return UnlessOutOfMemory([&] { return countImages(path); });
}

std::unique_ptr<ImageCodec> CreateImageCodec(std::string_view path) {
  const FileFormat format = FormatOf(path);
  return format.create ? format.create() : nullptr;
}

bool UsesImageIndex(std::string_view path) {
  return FormatOf(path).uses_index;
}

void DefaultIconSize(std::string_view path, int& width, int& height) {
  // A default size of 0 marks a format without one, and width and height then keep the caller's
  // values.
  if (const int size = FormatOf(path).default_size) width = height = size;
}

int DefaultSaveQuality(std::string_view path) {
  return FormatOf(path).default_quality;
}

bool IsPlausibleSize(uint32_t width, uint32_t height, uint64_t file_size,
                     uint32_t pixels_per_byte) {
  constexpr uint64_t kModestPixels = 4096 * 4096;
  // Widening before the multiplication matters: 65536 by 65536 would wrap to 0 in 32 bits and pass
  // as modest.
  const uint64_t pixels = uint64_t{width} * height;
  // A picture of 20000 by 20000 has 400 million pixels, so at 2730 pixels a byte the file must
  // hold at least 146520 bytes. The rate must not be zero.
  return pixels <= kModestPixels || pixels / pixels_per_byte <= file_size;
}

}  // namespace tolvex
