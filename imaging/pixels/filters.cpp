/*
 * Computes softened, sharpened and embossed versions of 24-bit images. FilterImage3x3 picks a
 * kernel at compile time and Convolve writes into a second image, because every pixel needs the
 * old values of all its neighbours. EmbossImage looks only to the right and so can work in place.
 */
#include "imaging/pixels/filters.h"

#include <algorithm>

namespace tolvex {
namespace {

constexpr uint8_t kFlatGrey = 128;

// All our kernels are symmetric, so three weights describe one. They are divided by their sum.
struct Kernel {
  int corner, side, centre;
};

template <Kernel kKernel>
bool Convolve(ImageData& image) {
  // Dividing by the sum keeps flat areas as they are: 9 for the box, 16 for the Gaussian, and -4 -
  // 4 + 9 = 1 for sharpening.
  constexpr int kDivisor = 4 * kKernel.corner + 4 * kKernel.side + kKernel.centre;
  // Such an image is all border, so leaving it unchanged is the right result and counts as
  // success.
  if (image.width() < 3 || image.height() < 3) return true;
  auto result = NewImageData(image.width(), image.height(), kTrueColorBits);
  if (!result) return false;
  // The loops below skip the border, which gets its values from this copy.
  std::ranges::copy(image.bits, result->bits.begin());

  // Counted in bytes: a width of 10 gives 27, so bytes 3 to 26 are filtered. Neighbours lie three
  // bytes away, in the same channel.
  const size_t end = (image.width() - 1) * kTrueColorBytes;
  for (int y = 1; y < image.height() - 1; ++y) {
    const uint8_t *below = image.row(y - 1), *row = image.row(y), *above = image.row(y + 1);
    uint8_t* const out = result->row(y);
    for (size_t i = kTrueColorBytes; i < end; ++i) {
      const size_t left = i - kTrueColorBytes, right = i + kTrueColorBytes;
      const int sum = kKernel.corner * (above[left] + above[right] + below[left] + below[right]) +
                      kKernel.side * (above[i] + below[i] + row[left] + row[right]) +
                      kKernel.centre * row[i];
      out[i] = static_cast<uint8_t>(std::clamp(sum / kDivisor, 0, 255));
    }
  }
  image.bits = std::move(result->bits);
  return true;
}

int ChannelSum(const uint8_t* pixel) {
  return pixel[0] + pixel[1] + pixel[2];
}

}  // namespace

bool FilterImage3x3(ImageData& image, FilterKind kind) {
  if (!image.isTrueColor()) return false;
  switch (kind) {
    case FilterKind::kBox:
      return Convolve<Kernel{.corner = 1, .side = 1, .centre = 1}>(image);
    case FilterKind::kGaussian:
      return Convolve<Kernel{.corner = 1, .side = 2, .centre = 4}>(image);
    case FilterKind::kSharpen:
      return Convolve<Kernel{.corner = -1, .side = -1, .centre = 9}>(image);
  }
  return false;
}

bool EmbossImage(ImageData& image, int depth) {
  if (!image.isTrueColor()) return false;
  // At this depth the slightest slope is already black or white.
  depth = std::clamp(depth, -255, 255);
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* pixel = image.row(y);
    for (int x = 0; x < width - 1; ++x, pixel += kTrueColorBytes) {
      // The right neighbour has not been overwritten yet. Channel sums of 330 and 300 give a slope
      // of 10, and depth 2 makes that 148.
      const int slope = (ChannelSum(pixel) - ChannelSum(pixel + kTrueColorBytes)) / 3;
      pixel[0] = pixel[1] = pixel[2] =
          static_cast<uint8_t>(std::clamp(depth * slope + kFlatGrey, 0, 255));
    }
    // The last pixel of a row has nothing to its right and counts as flat.
    pixel[0] = pixel[1] = pixel[2] = kFlatGrey;
  }
  return true;
}

}  // namespace tolvex
