#include "imaging/codecs/gif_lzw.h"

#include "imaging/codecs/image_codec.h"

namespace tolvex {
namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kTableSize = 1 << kMaxCodeWidth;
constexpr uint16_t kNoCode = kTableSize + 2;
// No string is longer than the table.
constexpr uint32_t kBestPixelsPerByte = kTableSize * 8 / kMaxCodeWidth;

// A code below the clear code is a pixel. One above the end code is a string: that of its prefix
// code, and then its suffix.
class GifLzwDecoder {
 public:
  explicit GifLzwDecoder(const GifImage& image)
      : input_(image.codes),
        minimum_width_(image.minimum_code_size),
        clear_code_(1 << minimum_width_),
        end_code_(clear_code_ + 1) {
    prefix_.fill(kNoCode);
    clearTable();
  }

  // A row that cannot be finished leaves the next to start as it did.
  void decodeRow(std::span<uint8_t> row) {
    const Carry before = carry_;
    if (!fillRow(row)) carry_ = before;
  }

 private:
  // What one row hands to the next.
  struct Carry {
    int stack_depth = 0;
    int previous = kNoCode;
  };

  bool fillRow(std::span<uint8_t> row) {
    size_t x = 0;
    while (true) {
      while (carry_.stack_depth > 0 && x < row.size()) row[x++] = stack_[--carry_.stack_depth];
      // Past the end of the data every code is the pixel 0, which the row holds already.
      if (x == row.size() || (input_.atEnd() && bits_ == 0)) return true;

      const int code = readCode();
      if (code == end_code_) return x + 1 == row.size();
      if (code == clear_code_) {
        clearTable();
      } else if (pushString(code)) {
        defineEntry(code);
      } else {
        return false;
      }
    }
  }

  void clearTable() {
    std::fill_n(prefix_.begin(), std::min(next_free_, kTableSize), kNoCode);
    next_free_ = end_code_ + 1;
    width_ = minimum_width_ + 1;
    carry_.previous = kNoCode;
  }

  // Codes are counted as they are read, which is two ahead of the entry that the latest one
  // defines. Once the table is full, this entry is the one past its end.
  int entryBeingDefined() const { return next_free_ - 2; }

  int readCode() {
    for (; bit_count_ < width_; bit_count_ += 8) bits_ |= uint32_t{input_.u8()} << bit_count_;
    const int code = bits_ & ((1 << width_) - 1);
    bits_ >>= width_;
    bit_count_ -= width_;
    if (entryBeingDefined() < kTableSize) ++next_free_;
    if (next_free_ > 1 << width_ && width_ < kMaxCodeWidth) ++width_;
    return code;
  }

  // Puts a code's string on the stack, last pixel first. Spoiled rows can leave the table with
  // loops and loose ends, so no walk through it is trusted to reach a pixel.
  bool pushString(int code) {
    if (code > end_code_ && prefix_[code] == kNoCode) {
      // The one unknown code that is allowed: the previous string followed by its own first pixel.
      if (code != entryBeingDefined()) return false;
      stack_[carry_.stack_depth++] = firstPixel(carry_.previous);
      code = carry_.previous;
    }
    for (; code > clear_code_; code = prefix_[code]) {
      if (code >= kTableSize || carry_.stack_depth == kTableSize - 1) return false;
      stack_[carry_.stack_depth++] = suffix_[code];
    }
    stack_[carry_.stack_depth++] = static_cast<uint8_t>(code);
    return true;
  }

  // The new entry is the previous string and the first pixel of the one just pushed.
  void defineEntry(int code) {
    if (const int entry = entryBeingDefined(); carry_.previous != kNoCode && entry < kTableSize) {
      prefix_[entry] = static_cast<uint16_t>(carry_.previous);
      suffix_[entry] = stack_[carry_.stack_depth - 1];
    }
    carry_.previous = code;
  }

  uint8_t firstPixel(int code) const {
    for (int steps = 0; code > clear_code_ && code < kTableSize && steps < kTableSize; ++steps) {
      code = prefix_[code];
    }
    return static_cast<uint8_t>(code);
  }

  ByteReader input_;
  uint32_t bits_ = 0;
  int bit_count_ = 0;

  const int minimum_width_, clear_code_, end_code_;
  int width_ = 0;
  int next_free_ = 0;
  Carry carry_;

  std::array<uint16_t, kTableSize> prefix_;
  std::array<uint8_t, kTableSize> suffix_{};
  std::array<uint8_t, kTableSize> stack_{};
};

struct Pass {
  int first_row, step;
};
constexpr Pass kSequentialPasses[] = {{0, 1}};
constexpr Pass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

std::span<const Pass> PassesOf(const GifImage& image) {
  if (image.is_interlaced) return kInterlacedPasses;
  return kSequentialPasses;
}

}  // namespace

std::optional<ImageData> GifDecodeImage(const GifImage& image) {
  if (image.minimum_code_size >= kMaxCodeWidth ||
      !IsPlausibleSize(image.width, image.height, image.codes.size(), kBestPixelsPerByte)) {
    return std::nullopt;
  }
  auto pixels = NewImageData(image.width, image.height, 8);
  if (!pixels) return std::nullopt;

  GifLzwDecoder decoder(image);
  for (const Pass& pass : PassesOf(image)) {
    for (int y = pass.first_row; y < image.height; y += pass.step) {
      decoder.decodeRow({pixels->rowFromTop(y), image.width});
    }
  }
  return pixels;
}

}  // namespace tolvex
