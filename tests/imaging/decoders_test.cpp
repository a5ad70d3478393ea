// Files put together by hand: the corners that no encoder reaches, and damage.
#include "imaging/codecs/bmp.h"
#include "imaging/codecs/gif.h"
#include "imaging/codecs/pcx.h"
#include "imaging/codecs/tga.h"
#include "tests/imaging/pictures.h"

namespace tolvex {
namespace {

Bytes operator+(Bytes a, const Bytes& b) {
  Append(a, b);
  return a;
}

template <std::integral T>
Bytes Fields(std::initializer_list<int64_t> values) {
  Bytes bytes;
  for (const int64_t value : values) AppendLittleEndian(bytes, static_cast<T>(value));
  return bytes;
}

struct Bmp {
  int64_t width = 2, height = 1;
  int bits = 8, compression = 0;
  int64_t colors = 2, header_size = 40, offset = 0;
  Bytes table = Bytes(8), pixels = {1, 0, 0, 0};
  int64_t size_image = 0, x_density = 0, y_density = 0, important = 0;

  Bytes dib() const {
    return Fields<uint32_t>({header_size, width, height, 1 | bits << 16, compression, size_image,
                             x_density, y_density, colors, important}) +
           table + pixels;
  }
  std::optional<ImageData> decoded() const {
    return DecodeBmp(Bytes{'B', 'M'} + Fields<uint32_t>({0, 0, offset}) + dib());
  }
  Rows rows() const { return RowsOf(decoded()); }
};

TEST_CASE("BMP: the header keeps what the file says of the picture, but for its storage") {
  const auto header = Bmp{.compression = 1,
                          .pixels = {2, 1},
                          .size_image = 77,
                          .x_density = 2835,
                          .y_density = 1417,
                          .important = 1}
                          .decoded()
                          .value()
                          .info.header;
  CHECK(header.compression == 0);
  CHECK(header.image_size == 0);
  CHECK(header.x_pixels_per_meter == 2835);
  CHECK(header.y_pixels_per_meter == 1417);
  CHECK(header.colors_used == 2);
  CHECK(header.colors_important == 1);
}

TEST_CASE("BMP: the offset to the pixels counts when it lies between the table and the end") {
  const Bytes pixels = {9, 9, 9, 9, 1, 0, 0, 0};
  CHECK(Bmp{.offset = 66, .pixels = pixels}.rows() == Rows{{1, 0}});
  for (const int offset : {0, 54, 62, 70, -1}) {
    CHECK(Bmp{.offset = offset, .pixels = pixels}.rows() == Rows{{9, 9}});
  }
}

TEST_CASE("BMP: run-length items") {
  const auto rle8 = [](Bytes data) {
    return Bmp{.width = 4, .height = 2, .compression = 1, .pixels = data}.rows();
  };
  CHECK(rle8({0, 3, 5, 6, 7, 0, 1, 8, 0, 0}) == Rows{{0, 0, 0, 0}, {5, 6, 7, 8}});
  CHECK(rle8({0, 2, 2, 1, 200, 4}) == Rows{{0, 0, 4, 4}, {0, 0, 0, 0}});
  CHECK(rle8({0, 2, 2, 1, 0, 3, 1, 1, 1, 0}) == Rows{{0, 0, 0, 0}, {0, 0, 0, 0}});
  CHECK(rle8({1, 7, 0, 1, 3}) == Rows{{0, 0, 0, 0}, {7, 0, 0, 0}});
  for (const Bytes& cut : {Bytes{3}, {0}, {0, 2, 1}, {0, 3, 1, 1}}) CHECK(rle8(cut).empty());

  CHECK(
      Bmp{.width = 8, .bits = 4, .compression = 2, .pixels = {0, 3, 0x9A, 0xB0, 5, 0x12}}.rows() ==
      Rows{{9, 10, 11, 1, 2, 1, 2, 1}});
}

TEST_CASE("BMP: damaged and unsupported files give no image") {
  REQUIRE(Bmp{}.rows() == Rows{{1, 0}});
  const Bmp damaged[] = {
      {.width = 0},
      {.width = -2},
      {.height = 0},
      {.height = 2},
      {.height = INT32_MIN},
      {.width = 0x40000000, .height = 4, .bits = 32},
      {.width = 30000, .height = 30000, .compression = 1, .pixels = {0, 1}},
      {.bits = 2},
      {.compression = 3},
      {.width = 1, .bits = 24, .compression = 1},
      {.width = 1, .bits = 32, .compression = 2},
      {.colors = 257, .table = Bytes(257 * 4)},
      {.colors = 0x40000001},
      {.header_size = 3},
      {.header_size = 2000, .table = Bytes(2000)},
  };
  for (const Bmp& file : damaged) {
    CAPTURE(&file - damaged);
    CHECK(file.rows().empty());
  }
}

TEST_CASE("a packed DIB's pixels are found after its masks or its short table") {
  const auto as_file = [](const Bytes& dib) { return BmpFileHeaderFor(dib) + dib; };
  const Bytes masked = as_file(Bmp{.bits = 16,
                                   .compression = 3,
                                   .colors = 0,
                                   .table = Fields<uint32_t>({0xF800, 0x7E0, 0x1F}),
                                   .pixels = Fields<uint16_t>({0xF801, 0x07E0})}
                                   .dib());
  CHECK(masked[10] == 14 + 40 + 12);
  CHECK(RowsOf(DecodeBmp(masked)) == Rows{{0xF80008, 0x00FC00}});
  CHECK(RowsOf(DecodeBmp(as_file(Bmp{}.dib() + Bytes(2000)))) == Rows{{1, 0}});
}

Rows Tga(uint8_t type, int width, int height, uint8_t depth, const Bytes& data, int colors = 0) {
  return RowsOf(DecodeTga(Bytes{0, colors != 0, type} + Fields<uint16_t>({0, colors}) + Bytes{24} +
                          Fields<uint16_t>({0, 0, width, height}) + Bytes{depth, 0x20} + data));
}

TEST_CASE("TGA: a packet continues on the next row") {
  CHECK(Tga(11, 3, 3, 8, {0x83, 7, 0x03, 1, 2, 3, 4, 0xFF, 9}) ==
        Rows{{7, 7, 7}, {7, 1, 2}, {3, 4, 9}});
}

TEST_CASE("TGA: a colour map beside true colour is passed over") {
  CHECK(Tga(2, 1, 1, 24, {9, 9, 9, 1, 2, 3}, 1) == Rows{{0x030201}});
}

TEST_CASE("TGA: damaged and unsupported files give no image") {
  CHECK(Tga(4, 1, 1, 8, {1}).empty());
  CHECK(Tga(3, 0, 1, 8, {1}).empty());
  CHECK(Tga(2, 1, 1, 12, {1, 1}).empty());
  CHECK(Tga(1, 1, 1, 8, Bytes(999), 257).empty());
  CHECK(Tga(2, 1, 1, 32, {1, 2, 3}).empty());
  CHECK(Tga(11, 3, 1, 8, {0x02, 1, 2}).empty());
  CHECK(Tga(10, 18000, 18000, 24, {0xFF, 1, 2, 3}).empty());
}

Bytes PcxFile(uint8_t bits, uint8_t planes, int right, int bottom, int line_bytes,
              const Bytes& data) {
  return Bytes{10, 5, 1, bits} + Fields<uint16_t>({1, 1, right, bottom}) + Bytes(53) +
         Bytes{planes} + Fields<uint16_t>({line_bytes}) + Bytes(60) + data;
}

Rows Pcx(uint8_t bits, uint8_t planes, int right, int bottom, int line_bytes, const Bytes& data) {
  return RowsOf(DecodePcx(PcxFile(bits, planes, right, bottom, line_bytes, data)));
}

TEST_CASE("PCX: lines are cut to the picture, and decoding stops with the data") {
  CHECK(Pcx(4, 1, 2, 3, 6, {0xC9, 0x12, 0x34}) == Rows{{1, 2}, {3, 4}, {0, 0}});
}

TEST_CASE("PCX: a large picture packed as tightly as the format allows loads at every depth") {
  constexpr int kSide = 4100;
  struct Layout {
    uint8_t bits, planes;
    int line_bytes;
  };
  for (const Layout layout : {Layout{1, 1, kSide / 8 + 1}, {8, 1, kSide}, {8, 3, kSide}}) {
    CAPTURE(layout.planes * layout.bits);
    Bytes line;
    for (int left = layout.planes * layout.line_bytes; left > 0; left -= 63) {
      Append(line, Bytes{static_cast<uint8_t>(0xC0 | std::min(left, 63)), 0x40});
    }
    Bytes file = PcxFile(layout.bits, layout.planes, kSide, kSide, layout.line_bytes, {});
    for (int y = 0; y < kSide; ++y) Append(file, line);
    if (layout.bits == 8 && layout.planes == 1) Append(file, Bytes(1 + 256 * 3));

    const auto image = DecodePcx(file);
    REQUIRE(image);
    CHECK(image->width() == kSide);
    CHECK(image->rowFromTop(kSide - 1)[0] == 0x40);
  }
}

TEST_CASE("PCX: damaged and unsupported files give no image") {
  CHECK(Pcx(8, 1, 2, 1, 2, Bytes(767)).empty());
  CHECK(Pcx(8, 3, 0, 1, 2, Bytes(6)).empty());
  CHECK(Pcx(8, 3, 9, 1, 2, Bytes(6)).empty());
  CHECK(Pcx(8, 4, 2, 1, 2, Bytes(8)).empty());
  CHECK(Pcx(8, 3, 18000, 18000, 18000, Bytes(8)).empty());
}

// Packs codes of the given widths into an image block whose clear code is 4 and end code 5.
Bytes GifBlockOf(int width, int height, const std::vector<std::pair<int, int>>& codes,
                 uint8_t code_size = 2) {
  Bytes packed;
  for (int position = 0; const auto& [code, bits] : codes) {
    for (int i = 0; i < bits; ++i, ++position) {
      if (position % 8 == 0) packed.push_back(0);
      packed.back() |= (code >> i & 1) << position % 8;
    }
  }
  Bytes block = Bytes{','} + Fields<uint16_t>({0, 0, width, height}) + Bytes{0, code_size};
  for (const uint8_t byte : packed) Append(block, Bytes{1, byte});
  return block + Bytes{0};
}

std::optional<ImageData> Gif(const Bytes& blocks, const LoadOptions& options = {}) {
  const Bytes screen = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x81, 0, 0};
  return ExtractGifImage(ReadGifStream(screen + Bytes(12, 7) + blocks).value(), options);
}

TEST_CASE("GIF: a string may be the one being defined, and may span rows") {
  CHECK(RowsOf(Gif(GifBlockOf(2, 3, {{4, 3}, {1, 3}, {6, 3}, {7, 3}}))) ==
        Rows{{1, 1}, {1, 1}, {1, 1}});
}

TEST_CASE("GIF: an end code or an unknown code spoils only its row") {
  for (const int spoiler : {5, 7}) {
    CHECK(RowsOf(Gif(GifBlockOf(3, 2, {{1, 3}, {spoiler, 3}, {2, 3}, {3, 4}, {1, 4}}))) ==
          Rows{{1, 0, 0}, {2, 3, 1}});
  }
}

TEST_CASE("GIF: decoding goes on with a table that is full") {
  // Each pixel but the first defines an entry, so that the last entry is the pair 3, 2.
  std::vector<std::pair<int, int>> codes;
  for (unsigned next = 6; next < 4095; ++next) codes.push_back({1, std::bit_width(next - 1)});
  for (const int code : {3, 2, 1, 2, 4095, 4095}) codes.push_back({code, 12});
  const auto row = RowsOf(Gif(GifBlockOf(4089 + 8, 1, codes))).at(0);
  CHECK(std::vector(row.end() - 9, row.end()) == std::vector<uint32_t>{1, 3, 2, 1, 2, 3, 2, 3, 2});
}

TEST_CASE("GIF: transparency lasts until the next extension") {
  const Bytes image = GifBlockOf(1, 1, {{2, 3}});
  const Bytes blocks =
      Bytes{'!', 0xF9, 4, 1, 0, 0, 2, 0} + image + image + Bytes{'!', 0xFE, 1, 'x', 0} + image;
  const auto color = [&](int index) { return Gif(blocks, {0x030201, index})->info.colors[2]; };
  CHECK(color(0) == PaletteEntry{3, 2, 1});
  CHECK(color(1) == PaletteEntry{3, 2, 1});
  CHECK(color(2) == PaletteEntry{7, 7, 7});
  CHECK_FALSE(Gif(blocks, {.width_or_index = 3}));
}

TEST_CASE("GIF: a file cut short shows zeros, and a damaged one gives no image") {
  const Bytes whole = GifBlockOf(2, 2, {{1, 3}, {2, 3}, {0, 3}, {3, 4}});
  CHECK(RowsOf(Gif(Bytes(whole.begin(), whole.end() - 3))) == Rows{{1, 2}, {0, 0}});

  CHECK_FALSE(Gif(GifBlockOf(1, 1, {{1, 3}}, 12)));
  CHECK_FALSE(Gif(GifBlockOf(0, 1, {{1, 3}})));
  CHECK_FALSE(Gif(GifBlockOf(30000, 30000, {{1, 3}})));
  CHECK_FALSE(ReadGifStream(AsBytes("GIX89a")));
  const Bytes without_table = Bytes{'G', 'I', 'F', '8', '7', 'a'} + Bytes(7) + whole;
  CHECK_FALSE(ExtractGifImage(ReadGifStream(without_table).value(), {}));
}

}  // namespace
}  // namespace tolvex
