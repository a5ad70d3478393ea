// The structure of a GIF file: its screen, and its images and extensions in the order of the file.
//
// An image's pixels stay coded until GifDecodeImage is asked for them, so a long animation takes no
// more memory than its file. What a file lacks at its end reads as zeros.
#pragma once

#include <string>
#include <variant>

#include "imaging/image_data.h"

namespace tolvex {

// Empty where the file has none.
using GifColorTable = std::vector<PaletteEntry>;

struct GifScreen {
  uint16_t width, height;
  uint8_t background_index, pixel_aspect;
  GifColorTable colors;
};

struct GifImage {
  uint16_t left, top, width, height;
  bool is_interlaced;
  GifColorTable colors;
  uint8_t minimum_code_size;
  Bytes codes;
};

using GifDataBlock = Bytes;

struct GifExtension {
  uint8_t label;
  std::vector<GifDataBlock> data;
};

using GifBlock = std::variant<GifImage, GifExtension>;

struct GifFile {
  GifScreen screen;
  std::vector<GifBlock> blocks;
};

// Nothing when the bytes do not begin with "GIF".
std::optional<GifFile> ReadGifStream(ByteSpan bytes);
std::optional<GifFile> ReadGifFile(const std::string& path);

}  // namespace tolvex
