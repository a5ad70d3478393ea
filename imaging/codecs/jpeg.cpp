// The library reports an error by a long jump, which runs no destructor. So the functions that it
// can jump out of own nothing: their callers hold the file, the image and the library's state.
#include "imaging/codecs/jpeg.h"

#include <algorithm>
#include <csetjmp>

#include "base/file.h"
#include "base/scope.h"

// It needs the declarations of <cstdio> before it.
#include "jpeglib.h"

namespace tolvex {
namespace {

// One bit for a block of 8 by 8.
constexpr uint32_t kBestPixelsPerByte = 512;
// Each scan is a pass over the whole picture for a few bytes of file. Real files have about ten.
constexpr int kMaxScans = 500;
constexpr int kDotsPerCentimeter = 2;

struct ErrorManager : jpeg_error_mgr {
  ErrorManager();
  std::jmp_buf recovery;
};

[[noreturn]] void JpegErrorExit(j_common_ptr state) {
  std::longjmp(static_cast<ErrorManager*>(state->err)->recovery, 1);
}

ErrorManager::ErrorManager() {
  jpeg_std_error(this);
  error_exit = JpegErrorExit;
  output_message = [](j_common_ptr) {};
}

void LimitScans(j_common_ptr state) {
  if (reinterpret_cast<j_decompress_ptr>(state)->input_scan_number > kMaxScans) {
    JpegErrorExit(state);
  }
}

// The row belongs to the library, which frees it with its state.
JSAMPROW AllocateRow(auto& state, JDIMENSION size) {
  return state.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&state), JPOOL_IMAGE, size, 1)[0];
}

// The inks are stored inverted, as Adobe's programs write them.
void ConvertCmykRow(const uint8_t* in, uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 4) {
    for (const int ink : {in[2], in[1], in[0]}) *out++ = static_cast<uint8_t>(ink * in[3] / 255);
  }
}

std::optional<ImageData> NewImageFor(const jpeg_decompress_struct& state) {
  const bool is_grey = state.out_color_space == JCS_GRAYSCALE;
  auto image = NewImageData(state.image_width, state.image_height, is_grey ? 8 : kTrueColorBits);
  if (image && is_grey) SetGreyRampPalette(*image);
  if (image && state.density_unit == kDotsPerCentimeter) {
    image->info.header.x_pixels_per_meter = state.X_density * 100;
    image->info.header.y_pixels_per_meter = state.Y_density * 100;
  }
  return image;
}

void ReadRows(jpeg_decompress_struct& state, ImageData& image) {
  const bool is_in_our_layout = state.output_components * 8 == image.bitCount();
  const JSAMPROW samples = AllocateRow(state, state.output_components * state.output_width);
  for (int y = 0; y < image.height(); ++y) {
    JSAMPROW row = is_in_our_layout ? image.rowFromTop(y) : samples;
    jpeg_read_scanlines(&state, &row, 1);
    if (state.output_components == 4) ConvertCmykRow(row, image.rowFromTop(y), image.width());
  }
}

bool Decompress(jpeg_decompress_struct& state, jpeg_progress_mgr& progress, std::FILE* file,
                std::optional<ImageData>& image) {
  if (setjmp(static_cast<ErrorManager*>(state.err)->recovery)) return false;
  jpeg_create_decompress(&state);
  state.progress = &progress;
  jpeg_stdio_src(&state, file);
  jpeg_read_header(&state, TRUE);
  if (!IsPlausibleSize(state.image_width, state.image_height, FileLength(file),
                       kBestPixelsPerByte)) {
    return false;
  }
  image = NewImageFor(state);
  if (!image) return false;

  if (state.out_color_space == JCS_RGB) state.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&state);
  ReadRows(state, *image);
  jpeg_finish_decompress(&state);
  return true;
}

void WriteRows(jpeg_compress_struct& state, const ImageData& image) {
  const bool is_in_our_layout = state.input_components * 8 == image.bitCount();
  const JDIMENSION row_size = state.input_components * state.image_width;
  JSAMPROW samples = AllocateRow(state, row_size);
  for (int y = image.height(); y-- > 0;) {
    if (is_in_our_layout) {
      std::copy_n(image.row(y), row_size, samples);
    } else {
      LookUpRow(image, y, samples);
    }
    jpeg_write_scanlines(&state, &samples, 1);
  }
}

bool Compress(jpeg_compress_struct& state, std::FILE* file, const ImageData& image, int quality) {
  if (setjmp(static_cast<ErrorManager*>(state.err)->recovery)) return false;
  jpeg_create_compress(&state);
  jpeg_stdio_dest(&state, file);
  const bool is_grey = IsGreyRampPalette(image);
  state.image_width = image.width();
  state.image_height = image.height();
  state.input_components = is_grey ? 1 : 3;
  state.in_color_space = is_grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(&state);
  jpeg_set_quality(&state, quality, /*force_baseline=*/TRUE);
  jpeg_start_compress(&state, /*write_all_tables=*/TRUE);
  WriteRows(state, image);
  jpeg_finish_compress(&state);
  return true;
}

}  // namespace

std::optional<ImageData> JpegCodec::read(const std::string& path, const LoadOptions&) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  if (!file) return std::nullopt;
  ErrorManager errors;
  jpeg_progress_mgr progress{.progress_monitor = LimitScans};
  jpeg_decompress_struct state{.err = &errors};
  const ScopeExit destroy([&] { jpeg_destroy_decompress(&state); });

  std::optional<ImageData> image;
  if (!Decompress(state, progress, file.get(), image)) return std::nullopt;
  return image;
}

bool JpegCodec::write(const std::string& path, const ImageData& image, int quality) {
  ReplacementFile file(path);
  if (!file) return false;
  ErrorManager errors;
  jpeg_compress_struct state{.err = &errors};
  const ScopeExit destroy([&] { jpeg_destroy_compress(&state); });
  return Compress(state, file.get(), image, quality) && file.commit();
}

}  // namespace tolvex
