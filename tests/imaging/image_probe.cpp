// Runs the codecs for formats_test.py. Each line of the file "jobs" is one of
//
//   load FILE BACKGROUND WIDTH-OR-INDEX HEIGHT   answers "WIDTH HEIGHT BITS X-DENSITY" or "null"
//   dump FILE                                    writes the loaded pixels as RGB, top row first
//   save FILE QUALITY                            answers 1 or 0
//   annotate FILE                                saves with a title, a URL, a time and a background
//   count FILE                                   answers the number of images
#include <fstream>

#include "base/file.h"
#include "imaging/codecs/image_codec.h"
#include "imaging/pixels/depth.h"

namespace tolvex {
namespace {

void Dump(ImageData image, const std::string& path) {
  ConvertTo24Bits(image);
  Bytes rgb;
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* pixel = image.rowFromTop(y);
    for (int x = 0; x < image.width(); ++x, pixel += 3) {
      rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
    }
  }
  WriteWholeFile(path, rgb);
}

void RunJobs(std::istream& jobs, std::ostream& answers) {
  std::optional<ImageData> image;
  for (std::string job, path; jobs >> job >> path; answers << '\n') {
    const auto codec = CreateImageCodec(path);
    if (job == "load") {
      LoadOptions options;
      jobs >> options.background >> options.width_or_index >> options.height;
      image = codec ? codec->load(path, options) : std::nullopt;
      if (image) {
        answers << image->width() << ' ' << image->height() << ' ' << image->bitCount() << ' '
                << image->info.header.x_pixels_per_meter;
      } else {
        answers << "null";
      }
    } else if (job == "dump") {
      if (image) Dump(*image, path);
    } else if (job == "save") {
      int quality = 0;
      jobs >> quality;
      answers << codec->save(path, image.value(), quality);
    } else if (job == "annotate") {
      codec->setTextInfo({.title = "Harbour", .url = "about:blank"});
      codec->setTime(86400);
      codec->setBackground(0x030201);
      answers << codec->save(path, image.value(), DefaultSaveQuality(path));
    } else {
      answers << codec->count(path);
    }
  }
}

}  // namespace
}  // namespace tolvex

int main() {
  std::ifstream jobs("jobs");
  std::ofstream answers("answers");
  tolvex::RunJobs(jobs, answers);
}
