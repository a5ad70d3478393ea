// GIF files. Each image of a file loads by itself, as 8 bits and at its own size: the frames of an
// animation are not laid over one another.
#pragma once

#include "imaging/codecs/gif_file.h"
#include "imaging/codecs/image_codec.h"

namespace tolvex {

// The image with the options' index, its transparent colour replaced by their background.
std::optional<ImageData> ExtractGifImage(const GifFile& file, const LoadOptions& options);

class GifCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions& options) override;
  int countImages(const std::string& path) override;
};

}  // namespace tolvex
