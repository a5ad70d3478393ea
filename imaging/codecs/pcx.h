// PCX files of version 5: one plane of 1, 4 or 8 bits, four planes of 1 bit, or three of 8 bits.
// Any other layout gives no image. The rows that a file lacks at its end stay zero.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

std::optional<ImageData> DecodePcx(ByteSpan file);

class PcxCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions&) override;
};

}  // namespace tolvex
