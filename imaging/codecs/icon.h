// Icon files, drawn by Windows at the size asked for, which must be positive, over the background.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

class IconCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions& options) override;
};

}  // namespace tolvex
