// JPEG files, through libjpeg. A grey file loads as 8 bits and any other as 24. An image is saved
// as a grey file when its table is the grey ramp, and in colour otherwise.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

class JpegCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions&) override;
  bool write(const std::string& path, const ImageData& image, int quality) override;
};

}  // namespace tolvex
