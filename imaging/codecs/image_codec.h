// Reading and writing image files: one codec for each format, chosen by the file's extension.
//
// A codec shows no message and throws nothing. What a file claims is checked before it sizes or
// indexes anything, and a damaged file gives no image.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "imaging/image_data.h"

namespace tolvex {

struct LoadOptions {
  // Shows through where a PNG, a GIF, an icon or a metafile is transparent.
  ColorRef background = kWhite;
  // The number of the image, from 0, where UsesImageIndex holds. For an icon or a metafile this and
  // the height are the size to draw it at.
  int width_or_index = 0;
  int height = 0;
};

struct ImageTextInfo {
  std::optional<std::string> title, author, description, rights_notice, email, url;
};

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;

  std::optional<ImageData> load(const std::string& path, const LoadOptions& options = {});

  // True only when the whole file was written. The quality is JPEG's, or PNG's compression level.
  bool save(const std::string& path, const ImageData& image, int quality);

  // For the files saved from now on, where the format has a place for them.
  virtual void setTextInfo(const ImageTextInfo&) {}
  virtual void setBackground(ColorRef) {}
  virtual void clearBackground() {}
  virtual void setTime(std::time_t) {}
  virtual void clearTime() {}

  // How many images the file holds. A format that holds only one answers without opening it.
  int count(const std::string& path);

 private:
  // These may throw std::bad_alloc.
  virtual std::optional<ImageData> read(const std::string& path, const LoadOptions& options) = 0;
  virtual bool write(const std::string&, const ImageData&, int) { return false; }
  virtual int countImages(const std::string&) { return 1; }
};

// Null when no format has the path's extension.
std::unique_ptr<ImageCodec> CreateImageCodec(std::string_view path);

bool UsesImageIndex(std::string_view path);
// Sets both for an icon, and leaves them for any other format.
void DefaultIconSize(std::string_view path, int& width, int& height);
int DefaultSaveQuality(std::string_view path);

// For codecs: whether to believe a file about the size of its picture. A modest picture is always
// believed, since some formats show what there is of a file that was cut short. A larger one must
// fit into the file at the best rate at which the format can pack pixels.
bool IsPlausibleSize(uint32_t width, uint32_t height, uint64_t file_size, uint32_t pixels_per_byte);

}  // namespace tolvex
