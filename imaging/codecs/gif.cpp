/*
 * Picks one image out of a parsed GIF file and turns it into 8-bit image data with its palette.
 * ExtractGifImage walks the blocks in order, remembering the latest extension, and decodes only
 * the image asked for; that extension then decides which palette entry takes the background
 * colour. Counting parses the file too but decodes no pixels.
 */
#include "imaging/codecs/gif.h"

#include "imaging/codecs/gif_lzw.h"

namespace tolvex {
namespace {

std::optional<uint8_t> TransparentIndex(const GifExtension* extension) {
  constexpr uint8_t kGraphicControlLabel = 0xF9, kHasTransparency = 0x01;
  constexpr size_t kGraphicControlSize = 4;
  if (!extension || extension->label != kGraphicControlLabel || extension->data.empty()) {
    return std::nullopt;
  }
  // The block is 4 bytes: the lowest bit of the first says whether there is a transparent colour,
  // and the last is its index.
  const GifDataBlock& control = extension->data.front();
  if (control.size() != kGraphicControlSize || !(control.front() & kHasTransparency)) {
    return std::nullopt;
  }
  return control.back();
}

std::optional<ImageData> GifImageToImageData(const GifImage& image, const GifExtension* extension,
                                             const GifScreen& screen, ColorRef background) {
  // An image's own table replaces the screen's as a whole; with neither there are no colours to
  // show, and the image is refused before any decoding.
  const GifColorTable& colors = image.colors.empty() ? screen.colors : image.colors;
  if (colors.empty()) return std::nullopt;
  auto result = GifDecodeImage(image);
  if (!result) return std::nullopt;

  std::ranges::copy(colors, result->info.colors.begin());
  // The index comes from the file and may lie past a short table, in which case no entry is
  // changed.
  if (const auto index = TransparentIndex(extension); index && *index < colors.size()) {
    result->info.colors[*index] = ToPaletteEntry(background);
  }
  return result;
}

}  // namespace

std::optional<ImageData> ExtractGifImage(const GifFile& file, const LoadOptions& options) {
  // An extension goes with every image up to the next extension, of whatever kind.
  const GifExtension* latest = nullptr;
  int index = 0;
  for (const GifBlock& block : file.blocks) {
    if (const auto* extension = std::get_if<GifExtension>(&block)) {
      latest = extension;
    } else if (index++ == options.width_or_index) {
      return GifImageToImageData(std::get<GifImage>(block), latest, file.screen,
                                 options.background);
    }
  }
  return std::nullopt;
}

std::optional<ImageData> GifCodec::read(const std::string& path, const LoadOptions& options) {
  const auto file = ReadGifFile(path);
  return file ? ExtractGifImage(*file, options) : std::nullopt;
}

int GifCodec::countImages(const std::string& path) {
  const auto file = ReadGifFile(path);
  if (!file) return 0;
  return static_cast<int>(std::ranges::count_if(
      file->blocks, [](const GifBlock& block) { return std::holds_alternative<GifImage>(block); }));
}

}  // namespace tolvex
