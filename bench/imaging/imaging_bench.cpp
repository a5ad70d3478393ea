// Times the loaders, the bare libraries under them, and the pixel operations, for "run".
//
// usage: imaging_bench PICTURE.jpg PICTURE.png
//
// Prints "name milliseconds" lines: the least processor time of several runs.
#include <png.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "base/file.h"
#include "imaging/codecs/image_codec.h"
#include "imaging/pixels/color.h"
#include "imaging/pixels/depth.h"
#include "imaging/pixels/filters.h"
#include "imaging/pixels/geometry.h"
#include "jpeglib.h"

namespace tolvex {
namespace {

using Operation = std::function<void(ImageData&)>;

void Report(const char* name, const ImageData& input, const Operation& operation) {
  constexpr int kRuns = 9;
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    ImageData image = input;
    const std::clock_t start = std::clock();
    operation(image);
    best = std::min(best, 1000.0 * (std::clock() - start) / CLOCKS_PER_SEC);
  }
  std::printf("%s %.3f\n", name, best);
}

void BareJpeg(const char* path) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  jpeg_error_mgr errors;
  jpeg_decompress_struct state{.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&state);
  jpeg_stdio_src(&state, file.get());
  jpeg_read_header(&state, TRUE);
  jpeg_start_decompress(&state);
  const size_t stride = state.output_width * state.output_components;
  const auto pixels = std::make_unique_for_overwrite<uint8_t[]>(stride * state.output_height);
  while (state.output_scanline < state.output_height) {
    JSAMPROW row = &pixels[state.output_scanline * stride];
    jpeg_read_scanlines(&state, &row, 1);
  }
  jpeg_finish_decompress(&state);
  jpeg_destroy_decompress(&state);
}

void BarePng(const char* path) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file.get());
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

void ReportLoads(const char* jpeg, const char* png) {
  Report("libjpeg", {}, [=](ImageData&) { BareJpeg(jpeg); });
  Report("jpeg", {}, [=](ImageData&) { CreateImageCodec(jpeg)->load(jpeg).value(); });
  Report("libpng", {}, [=](ImageData&) { BarePng(png); });
  Report("png", {}, [=](ImageData&) { CreateImageCodec(png)->load(png).value(); });
}

void ReportOperations(const ImageData& picture) {
  const int width = picture.width(), height = picture.height();
  const std::pair<const char*, Operation> operations[] = {
      {"mirror", MirrorImage},
      {"flip", FlipImage},
      {"rotate90", RotateImage90},
      {"rotate270", RotateImage270},
      {"zoom", [=](ImageData& image) { ZoomImage(image, width * 3 / 2, height * 3 / 2); }},
      {"crop", [=](ImageData& image) { CropImage(image, 10, 10, width - 20, height - 20); }},
      {"adjustRGB", [](ImageData& image) { AdjustRgb(image, 10, 20, 30); }},
      {"addBrightness", [](ImageData& image) { AdjustBrightness(image, 10); }},
      {"scaleBrightness", [](ImageData& image) { ScaleBrightness(image, 1.2f); }},
      {"adjustContrast", [](ImageData& image) { AdjustContrast(image, 120); }},
      {"adjustHS", [](ImageData& image) { AdjustHueSaturation(image, 90, 80); }},
      {"invert", InvertImage},
      {"blur", [](ImageData& image) { FilterImage3x3(image, FilterKind::kBox); }},
      {"blurGauss", [](ImageData& image) { FilterImage3x3(image, FilterKind::kGaussian); }},
      {"sharpen", [](ImageData& image) { FilterImage3x3(image, FilterKind::kSharpen); }},
      {"emboss", [](ImageData& image) { EmbossImage(image, 2); }},
      {"toGray", ConvertToGray},
  };
  for (const auto& [name, operation] : operations) Report(name, picture, operation);
  Report("to24Bits", NewImageData(width, height, 8).value(), ConvertTo24Bits);
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  tolvex::ReportLoads(argv[1], argv[2]);
  tolvex::ReportOperations(tolvex::CreateImageCodec(argv[2])->load(argv[2]).value());
}
