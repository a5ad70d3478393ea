// Placeable Windows metafiles and enhanced metafiles, drawn by Windows over the background. A width
// or height of 0 asks for the picture's own, and no side comes out longer than 4000 pixels.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

class MetafileCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions& options) override;
};

}  // namespace tolvex
