// TIFF files, read through libtiff. Every directory loads as 24 bits, turned upright.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

class TiffCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions& options) override;
  int countImages(const std::string& path) override;
};

}  // namespace tolvex
