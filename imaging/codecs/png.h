// PNG files, through libpng. Every file loads as 24 bits, with what is transparent composed onto
// the file's own background colour or else the caller's. An image with a table is saved with it.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

// What a saved file says about its picture.
struct PngAnnotations {
  std::optional<ColorRef> background;
  std::optional<std::time_t> time;
  ImageTextInfo texts;
};

class PngCodec final : public ImageCodec {
 public:
  void setTextInfo(const ImageTextInfo& texts) override { annotations_.texts = texts; }
  void setBackground(ColorRef color) override { annotations_.background = color; }
  void clearBackground() override { annotations_.background.reset(); }
  void setTime(std::time_t time) override { annotations_.time = time; }
  void clearTime() override { annotations_.time.reset(); }

 private:
  std::optional<ImageData> read(const std::string& path, const LoadOptions& options) override;
  bool write(const std::string& path, const ImageData& image, int compression_level) override;

  PngAnnotations annotations_;
};

}  // namespace tolvex
