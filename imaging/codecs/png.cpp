// Nothing between a setjmp here and the library's jump back to it has a destructor to run: the
// codec's own methods hold whatever has one.
#include "imaging/codecs/png.h"

#include <png.h>

#include <cstdlib>

#include "base/file.h"
#include "base/scope.h"

namespace tolvex {
namespace {

constexpr double kScreenGamma = 2.2;
// Deflate packs at best 1032 bytes into one.
constexpr uint32_t kBestBitsPerByte = 1032 * 8;

// The library's own handlers would print.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
  // The library requires that an error handler does not return. This resumes at the setjmp in
  // ReadPicture or WritePicture, which then returns false.
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// The library believes the length that a chunk claims. The longest row that it accepts is less
// than this, and it can do without a chunk that is longer.
png_voidp AllocateModestly(png_structp, png_alloc_size_t size) {
  // 16 MiB. A null result is the library's ordinary sign of failed allocation, which it handles as
  // an error or by doing without the block.
  constexpr size_t kLargestBlock = 16 << 20;
  return size <= kLargestBlock ? std::malloc(size) : nullptr;
}

// The channels keep their range of 0 to 255, although the fields have 16 bits.
png_color_16 ToPngColor(ColorRef color) {
  const PaletteEntry entry = ToPaletteEntry(color);
  return {.red = entry.red, .green = entry.green, .blue = entry.blue};
}

// Queues the conversions that turn each kind of PNG into 8-bit blue, green and red without alpha.
// They have to be asked for after the header has been read and before png_read_update_info. The
// expansion turns table indexes into colours, widens small grey depths to 8 bits and makes
// transparency entries into alpha, which the background then absorbs.
void AskForTrueColor(png_structp png, png_infop info, ColorRef background) {
  png_set_strip_16(png);
  png_set_expand(png);
  if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  // Even a grey picture has colours once the background shows through.
  png_set_bgr(png);

  // The file's own background is written in the file's pixel format, perhaps as an index or a grey
  // of few bits, so it needs expanding and is on the file's gamma scale. The caller's is already
  // 8-bit colour for the screen.
  if (png_color_16p own; png_get_bKGD(png, info, &own)) {
    png_set_background(png, own, PNG_BACKGROUND_GAMMA_FILE, /*need_expand=*/1, 1.0);
  } else {
    const png_color_16 given = ToPngColor(background);
    png_set_background(png, &given, PNG_BACKGROUND_GAMMA_SCREEN, /*need_expand=*/0, 1.0);
  }
  if (double gamma; png_get_gAMA(png, info, &gamma)) png_set_gamma(png, kScreenGamma, gamma);
}

bool ReadPicture(png_structp png, png_infop info, std::FILE* file, ColorRef background,
                 std::optional<ImageData>& image) {
  // Returns 0 when called directly and 1 when JumpOnError comes back here. By then the image may
  // hold some rows, which the caller discards on false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int pixel_bits = png_get_bit_depth(png, info) * png_get_channels(png, info);
  // Uses the pixel size as stored, before any conversion: 1-bit pixels allow 8256 to a byte of
  // file, 32-bit ones 258.
  if (!IsPlausibleSize(width, height, FileLength(file), kBestBitsPerByte / pixel_bits)) {
    return false;
  }

  AskForTrueColor(png, info, background);
  // Gives 7 for an interlaced file and 1 for any other. It must precede png_read_update_info,
  // after which the row size reflects the conversions.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image = NewImageData(width, height, kTrueColorBits);
  // The library writes this many bytes into each row, so the count has to match what the image row
  // holds for its pixels.
  if (!image || png_get_rowbytes(png, info) != width * kTrueColorBytes) return false;
  // Each pass of an interlaced file adds pixels to rows that earlier passes began, so all passes
  // read into the same image rows.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < image->height(); ++y) png_read_row(png, image->rowFromTop(y), nullptr);
  }
  // Reads on to the end of the file's chunks, so an error after the last row still fails the load.
  png_read_end(png, nullptr);
  return true;
}

void DescribePixels(png_structp png, png_infop info, const ImageData& image) {
  const bool is_rgb = image.isTrueColor();
  // True colour counts 8 bits for each channel, while a table image gives the bits of its index.
  png_set_IHDR(png, info, image.width(), image.height(), is_rgb ? 8 : image.bitCount(),
               is_rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (is_rgb) return;
  // Room for 256 entries, the most that an index of 8 bits can reach.
  png_color colors[PNG_MAX_PALETTE_LENGTH];
  int count = 0;
  for (const PaletteEntry& entry : image.palette()) {
    colors[count++] = {entry.red, entry.green, entry.blue};
  }
  png_set_PLTE(png, info, colors, count);
}

void AddText(png_structp png, png_infop info, const char* keyword,
             const std::optional<std::string>& text) {
  if (!text) return;
  const png_text chunk{.compression = PNG_TEXT_COMPRESSION_NONE,
                       .key = const_cast<char*>(keyword),
                       .text = const_cast<char*>(text->c_str())};
  png_set_text(png, info, &chunk, 1);
}

// Only sets the chunks in info. They reach the file through png_write_info, so this has to run
// before it.
void Annotate(png_structp png, png_infop info, const PngAnnotations& annotations) {
  if (annotations.background) {
    const png_color_16 background = ToPngColor(*annotations.background);
    png_set_bKGD(png, info, &background);
  }
  if (annotations.time) {
    png_time time;
    // Converts to UTC, as the time chunk expects.
    png_convert_from_time_t(&time, *annotations.time);
    png_set_tIME(png, info, &time);
  }
  AddText(png, info, "Title", annotations.texts.title);
  AddText(png, info, "Author", annotations.texts.author);
  AddText(png, info, "Description", annotations.texts.description);
  AddText(png, info, "Copyright", annotations.texts.rights_notice);
  AddText(png, info, "E-mail", annotations.texts.email);
  AddText(png, info, "URL", annotations.texts.url);
}

bool WritePicture(png_structp png, png_infop info, const ImageData& image,
                  const PngAnnotations& annotations) {
  if (setjmp(png_jmpbuf(png))) return false;
  DescribePixels(png, info, image);
  Annotate(png, info, annotations);
  png_write_info(png, info);
  // Rows are held blue first and the file wants red first. Table rows hold indexes and need no
  // swap.
  if (image.isTrueColor()) png_set_bgr(png);
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.rowFromTop(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<ImageData> PngCodec::read(const std::string& path, const LoadOptions& options) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError,
                                             IgnoreWarning, nullptr, AllocateModestly, nullptr);
  // Given a null png this returns null as well, so the test of info below covers both calls.
  png_infop info = png_create_info_struct(png);
  // Set up before any test, so that each return releases the structures. The file was declared
  // earlier and is therefore closed after them.
  const ScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });

  std::optional<ImageData> image;
  if (!file || !info || !ReadPicture(png, info, file.get(), options.background, image)) {
    return std::nullopt;
  }
  return image;
}

bool PngCodec::write(const std::string& path, const ImageData& image, int compression_level) {
  ReplacementFile file(path);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit destroy([&] { png_destroy_write_struct(&png, &info); });
  if (!file || !info) return false;

  png_init_io(png, file.get());
  png_set_compression_level(png, compression_level);
  // The commit is reached only once the whole picture has been written without an error.
  return WritePicture(png, info, image, annotations_) && file.commit();
}

}  // namespace tolvex
