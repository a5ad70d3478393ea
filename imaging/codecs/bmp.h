// Windows and OS/2 bitmap files: read at 1, 4, 8, 16, 24 and 32 bits, plain, run-length coded or
// with bit fields, and written plain. Pixels of 16 and 32 bits become 24.
#pragma once

#include "imaging/codecs/image_codec.h"

namespace tolvex {

std::optional<ImageData> DecodeBmp(ByteSpan file);

std::optional<ImageData> LoadBmpFile(const std::string& path);
bool SaveBmpFile(const std::string& path, const ImageData& image);

// A packed DIB, as the clipboard and scanners hand it over, is a bitmap file without the first
// header. This gives the header that makes it one.
Bytes BmpFileHeaderFor(ByteSpan dib);

class BmpCodec final : public ImageCodec {
  std::optional<ImageData> read(const std::string& path, const LoadOptions&) override;
  bool write(const std::string& path, const ImageData& image, int) override;
};

}  // namespace tolvex
