#include <doctest/doctest.h>

#include "projector/resources/bitmap_file.h"
#include "projector/resources/file_lists.h"
#include "projector/resources/packed_block.h"
#include "projector/settings/options_stream.h"
#include "projector/settings/settings_stream.h"
#include "tests/projector/formats/streams.h"

namespace tolvex {
namespace {

using namespace std::string_literals;

// The CRC is wrong on purpose: nobody compares it.
std::string Block(uint32_t unpacked_size, const std::string& stream, int excess = 0) {
  return "QZ\1\0"s + Word(unpacked_size) + Word(stream.size() + excess) + Word(0) + stream;
}

// The bytes, or the reason for having none.
std::string Decode(const std::string& block) {
  const UnpackedBlock result = DecodePackedBlock(AsBytes(block));
  return result.failure ? result.failure : std::string(AsText(result.bytes));
}

}  // namespace

TEST_CASE("a packed block gives its bytes") {
  const std::string data(100'000, 'x');
  CHECK(Decode(Block(data.size(), Deflated(data)) + "beyond") == data);
  CHECK(Decode(Block(0xFFFFFFFF, Deflated("small"))) == "small");
}

TEST_CASE("a damaged packed block says what is wrong with it") {
  const std::string stream = Deflated("0123456789");
  const std::string corrupted = "The compress(uncompress) input data was corrupted";
  CHECK(Decode(Block(0, "")) == "Bad compressed data length");
  CHECK(Decode(Block(10, stream, 1)) == "Bad compressed data length");
  CHECK(Decode(Block(10, stream, -1 - stream.size())) == "Bad compressed data length");
  CHECK(Decode(Block(10, stream).replace(2, 1, "\2")) == "Bad compressed data header");
  CHECK(Decode(Block(9, stream)) ==
        "There was not enough room in the compress(uncompress) output buffer");
  CHECK(Decode(Block(10, "no zlib stream")) == corrupted);
  CHECK(Decode(Block(10, stream, -2)) == corrupted);
  // A stream that asks for a preset dictionary, which no block comes with.
  CHECK(Decode(Block(10, "\x78\xBB\0\0\0\1"s + stream.substr(2))) == corrupted);
}

TEST_CASE("a string is absent, empty or text") {
  Bytes stream;
  WriteStreamString(stream, std::nullopt);
  WriteStreamString(stream, "");
  WriteStreamString(stream, "\x80");  // the euro sign
  CHECK(AsText(stream) == Word(0) + Word(1) + "\0\0"s + Word(2) + "\xAC\x20\0\0"s);

  ByteReader reader(stream);
  CHECK(!ReadStreamStringAlloc(reader));
  CHECK(ReadStreamStringAlloc(reader) == "");
  CHECK(ReadStreamStringAlloc(reader) == "\x80");
}

TEST_CASE("settings that end early leave the other fields alone, and long texts are cut") {
  const std::string texts = Text("Name") + std::string(6 * 4, '\0');
  const std::string stream = texts + Word(2) + Word(1) + Word(0) + Word(0) +
                             Text(std::string(300, 'c')) + Word(0x7FFFFFFF) + "H\0i\0"s;
  ProjectorOptions options{.behaviour = {.flags = 77}};
  ReadProjectorSettings(options, AsBytes(stream), "", nullptr);
  CHECK(options.product_texts[kProductName] == "Name");
  CHECK(!options.product_texts[kProductVersion]);
  CHECK(options.appearance.shape == kShapeClip);
  CHECK(options.appearance.clip_shape == std::string(259, 'c'));
  CHECK(options.appearance.caption == "Hi");
  CHECK(options.behaviour.flags == 77);
}

TEST_CASE("embedded movies of every kind are listed, and named ones only if they are movies") {
  const auto paths = [](const std::string& data) {
    std::string joined;
    for (const ListedMovie& movie : ParseMovieList(AsBytes(data), "T\\", "E\\").entries) {
      joined += movie.path + '=' + std::string(AsText(movie.bytes)) + ' ';
    }
    return joined;
  };
  const auto entry = [](uint32_t kind, const char* name) { return Word(kind) + Text(name); };
  const std::string countless = Word(0xFFFFFFFF);
  CHECK(paths(Word(2) + countless + entry(1, "a") + Sized("A") + entry(2, "p") + Sized("P") +
              entry(1, "..\\out") + Sized("X") + entry(7, "b") + Sized("") + entry(1, "cut") +
              Word(0xFFFFFFF0)) == "T\\a=A T\\Plug_Ins\\p=P T\\b= ");
  CHECK(paths(Word(0) + countless + entry(1, "a") + entry(2, "p") + entry(1, "..\\b")) ==
        "E\\a= E\\..\\b= ");
}

TEST_CASE("a mask is used only when all of its rectangles are there") {
  const auto block = [](uint32_t count) {
    return Word(32) + Word(1) + Word(count) + std::string(20 + 16, '\0');
  };
  CHECK(MaskRegionData(AsBytes(Sized(block(1)))).size() == 48);
  CHECK(MaskRegionData(AsBytes(Word(48 + 32) + block(1))).size() == 48);
  CHECK(MaskRegionData(AsBytes(Sized(block(2)))).empty());
  CHECK(MaskRegionData(AsBytes(Sized(block(0x10000000)))).empty());
}

}  // namespace tolvex

namespace tolvex {
namespace {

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
