// TGA files, plain or run-length coded. Pixels of 8 bits stay so, and those of 15, 16, 24 and 32
// bits become 24.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

std::optional<ImageData> DecodeTga(ByteSpan file);

class TgaCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions&) override;
};

}  // namespace tolvex
