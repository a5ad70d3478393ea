#include "imaging/codecs/bitmap_file.h"

#include <doctest/doctest.h>

#include <string>

namespace tolvex {
namespace {

using namespace std::string_literals;

std::string Word(uint32_t value) {
  return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

std::string Half(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A BMP file: its file header, then the rest of its headers, colour table and pixels.
std::string BitmapFile(const std::string& headers, size_t pixels_offset, size_t pixel_bytes) {
  const std::string body = headers + std::string(pixel_bytes, '\x5A');
  return "BM"s + Word(14 + body.size()) + Word(0) + Word(pixels_offset) + body;
}

std::string InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                       uint32_t image_size = 0, uint32_t colors = 0, uint32_t size = 40) {
  return Word(size) + Word(width) + Word(height) + Half(1) + Half(bits) + Word(compression) +
         Word(image_size) + Word(0) + Word(0) + Word(colors) + Word(0) +
         std::string(size - 40, '\0');
}

}  // namespace

TEST_CASE("a bitmap file is whole only when its headers, colours and pixels are all there") {
  // Rows are padded to four bytes: 9 pixels of 4 bits take 8, of 24 bits 28, of 16 bits 20.
  const std::string core = Word(12) + Half(9) + Half(6) + Half(1) + Half(4) + std::string(48, '\0');
  const struct {
    const char* layout;
    std::string file;
  } kCases[] = {
      {"core header, 16 colours", BitmapFile(core, 74, 8 * 6)},
      {"24 bits", BitmapFile(InfoHeader(9, 6, 24, 0), 54, 28 * 6)},
      {"24 bits, top down, pixels found after the headers",
       BitmapFile(InfoHeader(9, -6, 24, 0), 0, 28 * 6)},
      {"1 bit, 2 colours", BitmapFile(InfoHeader(9, 6, 1, 0) + std::string(8, '\0'), 62, 4 * 6)},
      {"16 bits with masks",
       BitmapFile(InfoHeader(9, 6, 16, 3) + std::string(12, '\0'), 66, 20 * 6)},
      {"version 5 header", BitmapFile(InfoHeader(9, 6, 16, 3, 0, 0, 124), 138, 20 * 6)},
      {"run lengths of 8 bits",
       BitmapFile(InfoHeader(9, 6, 8, 1, 126, 2) + std::string(8, '\0'), 62, 126)},
  };
  for (const auto& [layout, file] : kCases) {
    const auto& the_layout = layout;  // Clang 14 captures no structured binding
    CAPTURE(the_layout);
    CHECK(BitmapFileIsWhole(AsBytes(file)));
    for (const size_t cut : {size_t{1}, file.size() - 60, file.size() - 30, file.size() - 14}) {
      CAPTURE(cut);
      CHECK_FALSE(BitmapFileIsWhole(AsBytes(file).first(file.size() - cut)));
    }
  }
}

TEST_CASE("a bitmap file with headers that cannot be is refused") {
  const struct {
    const char* fault;
    std::string file;
  } kCases[] = {
      {"no signature", "XY" + BitmapFile(InfoHeader(1, 1, 24, 0), 54, 4).substr(2)},
      {"an unknown header size",
       BitmapFile(InfoHeader(1, 1, 24, 0, 0, 0, 44).replace(0, 4, Word(30)), 54, 4)},
      {"no width", BitmapFile(InfoHeader(0, 1, 24, 0), 54, 4)},
      {"no height", BitmapFile(InfoHeader(1, 0, 24, 0), 54, 4)},
      {"33 bits", BitmapFile(InfoHeader(1, 1, 33, 0), 54, 8)},
      {"pixels beyond the end", BitmapFile(InfoHeader(1, 1, 24, 0), 0xFFFFFFFF, 4)},
      {"compressed pixels of no size", BitmapFile(InfoHeader(1, 1, 8, 1, 0, 1) + Word(0), 58, 4)},
      {"more colours than the file holds",
       BitmapFile(InfoHeader(1, 1, 24, 0, 0, 0x40000000), 54, 4)},
  };
  for (const auto& [fault, file] : kCases) {
    const auto& the_fault = fault;  // Clang 14 captures no structured binding
    CAPTURE(the_fault);
    CHECK_FALSE(BitmapFileIsWhole(AsBytes(file)));
  }
}

}  // namespace tolvex

namespace tolvex {
namespace {

// An icon (type 1) or cursor (type 2) file of one picture.
std::string IconFile(uint16_t type, const std::string& picture) {
  return Half(0) + Half(type) + Half(1) + std::string(8, '\x10') + Word(picture.size()) + Word(22) +
         picture;
}

// The same icon as a frame of an animated cursor.
std::string AnimatedCursor(const std::string& frame) {
  const std::string icon = "icon" + Word(frame.size()) + frame + (frame.size() % 2 ? "\0"s : "");
  const std::string form =
      "ACON"s + "anih" + Word(4) + Word(0) + "LIST" + Word(4 + icon.size()) + "fram" + icon;
  return "RIFF" + Word(form.size()) + form;
}

}  // namespace

TEST_CASE("an icon or cursor file is whole only when every picture and its mask are there") {
  // 16 by 16 pixels of 24 bits: 48 bytes a row, over a mask of 4 bytes a row; 1 bit: 4 and 4.
  const std::string colour = InfoHeader(16, 32, 24, 0) + std::string(48 * 16 + 4 * 16, 'c');
  const std::string two_colours = InfoHeader(32, 64, 1, 0) + std::string(8 + 4 * 32 + 4 * 32, 'm');
  const std::string png = "\x89PNG\r\n\x1a\n" + std::string(30, 'p');
  const struct {
    const char* kind;
    std::string file;
    bool (*whole)(ByteSpan);
  } kCases[] = {
      {"icon", IconFile(1, colour), IconFileIsWhole},
      {"icon of a PNG stream", IconFile(1, png), IconFileIsWhole},
      {"cursor", IconFile(2, two_colours), CursorFileIsWhole},
      {"animated cursor", AnimatedCursor(IconFile(1, colour)), CursorFileIsWhole},
  };
  for (const auto& [kind, file, whole] : kCases) {
    const auto& the_kind = kind;  // Clang 14 captures no structured binding
    CAPTURE(the_kind);
    CHECK(whole(AsBytes(file)));
    for (const size_t cut : {size_t{1}, size_t{64}, file.size() - 22, file.size() - 10}) {
      if (cut >= file.size()) continue;
      CAPTURE(cut);
      CHECK_FALSE(whole(AsBytes(file).first(file.size() - cut)));
    }
  }
  CHECK_FALSE(IconFileIsWhole(AsBytes(IconFile(3, colour))));
  CHECK_FALSE(IconFileIsWhole(AsBytes(IconFile(1, InfoHeader(16, 31, 24, 0) + colour))));
}

}  // namespace tolvex
