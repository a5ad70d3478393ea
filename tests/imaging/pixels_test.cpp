/*
 * Tests the operations on pixels by building small pictures from numbers, running an operation and
 * comparing the rows read back. With binds an operation's arguments, so that calls of different
 * shapes fit one table of cases, and After runs such a call on its own copy of the image. Geometry
 * and colour cases are repeated at 1, 4, 8 and 24 bits, since an indexed image keeps its colours
 * in a table.
 */
#include <climits>
#include <cmath>
#include <functional>

#include "imaging/pixels/color.h"
#include "imaging/pixels/depth.h"
#include "imaging/pixels/filters.h"
#include "imaging/pixels/geometry.h"
#include "tests/imaging/pictures.h"

namespace tolvex {
namespace {

using Operation = std::function<bool(ImageData&)>;
constexpr int kBitCounts[] = {1, 4, 8, 24};

Operation With(auto operation, auto... arguments) {
  return [=](ImageData& image) { return operation(image, arguments...); };
}

Rows After(const Operation& operation, ImageData image) {
  CHECK(operation(image));
  return RowsOf(image);
}

// Takes pixels of 0 and 1 to values that use every bit of the depth.
Rows Widened(Rows rows, int bit_count) {
  for (auto& row : rows) {
    // The mask makes a 1 into 1, 0xB, 0xAB or 0x1234AB at 1, 4, 8 and 24 bits, and a 0 stays 0.
    for (uint32_t& pixel : row) pixel *= 0x1234AB & ((1 << bit_count) - 1);
  }
  return rows;
}

// No two corners look alike, and its rows need padding at every depth.
const Rows kShape = {{1, 1, 1, 0, 0}, {1, 0, 0, 0, 1}, {0, 0, 0, 1, 0}};

TEST_CASE("geometric operations move the pixels at every depth") {
  const std::pair<Operation, Rows> cases[] = {
      {MirrorImage, {{0, 0, 1, 1, 1}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 0}}},
      {FlipImage, {{0, 0, 0, 1, 0}, {1, 0, 0, 0, 1}, {1, 1, 1, 0, 0}}},
      {RotateImage90, {{0, 1, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {RotateImage270, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      // Columns 0, 1 and 3; and counted from the bottom, rows 0 and 1.
      {With(ZoomImage, 3, 2), {{1, 0, 0}, {0, 0, 1}}},
      {With(ZoomImage, 10, 1), {{0, 0, 0, 0, 0, 0, 1, 1, 0, 0}}},
      {With(ZoomImage, 1, 6), {{1}, {1}, {1}, {1}, {0}, {0}}},
      {With(CropImage, 2, 1, 3, 2), {{0, 0, 1}, {0, 1, 0}}},
      {With(CropImage, -5, -5, 2, 2), {{1, 1}, {1, 0}}},
      {With(CropImage, 4, 1, INT_MAX, INT_MAX), {{1}, {0}}},
  };
  for (const int bit_count : kBitCounts) {
    for (const auto& [operation, expected] : cases) {
      CAPTURE(bit_count);
      ImageData image = Picture(bit_count, Widened(kShape, bit_count));
      image.info.colors[1] = {1, 2, 3};
      CHECK(operation(image));
      CHECK(RowsOf(image) == Widened(expected, bit_count));
      CHECK(image.bitCount() == std::max(bit_count, 8));
      CHECK(image.info.colors[1] == PaletteEntry{1, 2, 3});
    }
  }
}

TEST_CASE("turning and zooming hold beyond the pieces that they work in") {
  Rows rows(70, std::vector<uint32_t>(2100));
  // The 147,000 numbers are all different and fit in 24 bits, so no misplaced pixel can pass for
  // the right one.
  for (uint32_t next = 0; auto& row : rows) std::ranges::generate(row, [&] { return next++; });

  const Rows turned = After(RotateImage90, Picture(24, rows));
  // Turning by 90 sends row y, column x to row x, column 69 - y: the last row becomes column 0,
  // and row 2 becomes column 67.
  CHECK(turned[2099][0] == rows[69][2099]);
  CHECK(turned[7][67] == rows[2][7]);
  CHECK(After(RotateImage270, Picture(24, turned)) == rows);
  CHECK(After(With(ZoomImage, 4200, 70), Picture(24, rows))[3][4199] == rows[3][2099]);
}

TEST_CASE("an operation that is refused leaves the image as it was") {
  // A crop is refused here if its corner lies just past the last column or row, or if a side of 1
  // is asked for, although the geometric cases accept one that is cut down to a single column.
  const Operation refused[] = {
      With(ZoomImage, 0, 5),         With(ZoomImage, 5, -1),
      With(ZoomImage, INT_MAX, 999), With(CropImage, 5, 0, 2, 2),
      With(CropImage, 0, 3, 2, 2),   With(CropImage, 0, 0, 1, 2),
      With(CropImage, 0, 0, 2, 1),   With(FilterImage3x3, FilterKind::kBox),
      With(EmbossImage, 2),
  };
  for (const Operation& operation : refused) {
    ImageData image = Picture(4, kShape);
    CHECK_FALSE(operation(image));
    CHECK(image.bitCount() == 4);
    CHECK(RowsOf(image) == kShape);
  }
}

TEST_CASE("colour operations change the pixels of a 24-bit image and the table of any other") {
  // Results are clamped to 0..255. AdjustRgb leaves a channel of 0 alone, so blue stays 0 despite
  // the 30, whereas AdjustBrightness lifts it to 0x3C. Contrast scales the distance from 128: 201
  // at 50 percent gives 128 + 36 = 164, or 0xA4.
  const std::tuple<Operation, uint32_t, uint32_t> cases[] = {
      {With(AdjustRgb, 10, 20, 30), 0xC86400, 0xD27800},
      {With(AdjustRgb, INT_MAX, -101, 1), 0xC86401, 0xFF0002},
      {With(AdjustBrightness, 60), 0xC86400, 0xFFA03C},
      {With(AdjustBrightness, INT_MIN), 0xC86400, 0x000000},
      {With(ScaleBrightness, 1.5f), 0xC86401, 0xFF9601},
      {With(ScaleBrightness, 0.3f), 0xC86400, 0x3B1D00},  // 38/128
      {With(ScaleBrightness, -1.0f), 0xC86400, 0x000000},
      {With(ScaleBrightness, INFINITY), 0xC80100, 0xFFFF00},
      {With(AdjustContrast, 0), 0xC86400, 0x808080},
      {With(AdjustContrast, 50), 0xC96500, 0xA47340},  // -13.5 is cut to -13
      {With(AdjustContrast, 200), 0xC86400, 0xFF4800},
      {With(AdjustContrast, INT_MAX), 0x81807F, 0xFF8000},
      {With(AdjustHueSaturation, 100, 0), 0xFF0000, 0x7F7F7F},
      {With(AdjustHueSaturation, 100, 50), 0xFF0000, 0xBF3F3F},
      {With(AdjustHueSaturation, 25, 100), 0x00FF00, 0xFF7F00},  // 120 degrees to 30
      {With(AdjustHueSaturation, 13, 100), 0x0000FF, 0xFF7F00},  // 16/128 of 240
      {With(AdjustHueSaturation, 25, 100), 0xFF00FF, 0xBFFF00},  // 300 to 75
      {InvertImage, 0xC86400, 0x379BFF},
  };
  for (const auto& [operation, before, after] : cases) {
    const std::string wanted = Format("%06X", after);
    CAPTURE(wanted);
    CHECK(After(operation, Picture(24, {{before}, {before}})) == Rows{{after}, {after}});
    for (const int bit_count : {1, 4, 8}) {
      // The last entry, 1, 15 or 255, catches an operation that stops short of the table's end.
      const uint32_t last = (1 << bit_count) - 1;
      ImageData image = Picture(bit_count, {{last}});
      image.info.colors[last] = {uint8_t(before), uint8_t(before >> 8), uint8_t(before >> 16)};
      CHECK(operation(image));
      CHECK(RowsOf(image) == Rows{{last}});
      CHECK(After(ConvertTo24Bits, image) == Rows{{after}});
    }
  }
}

TEST_CASE("grey is a weighted sum, and becomes the index where there is a table") {
  // Red, green and blue alone give 76, 150 and 28, together 254, yet white gives 255: the weighted
  // parts are added before the fraction is cut.
  CHECK(After(ConvertToGray, Picture(24, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}})) ==
        Rows{{0x4C4C4C, 0x969696}, {0x1C1C1C, 0xFFFFFF}});

  for (const int bit_count : {1, 4, 8}) {
    ImageData image = Picture(bit_count, {{0, 1, 1}, {1, 0, 0}});
    image.info.colors[0].red = image.info.colors[1].green = 255;
    image.info.header.colors_used = 2;
    CHECK(ConvertToGray(image));
    CHECK(RowsOf(image) == Rows{{76, 150, 150}, {150, 76, 76}});
    CHECK(image.info.colors[150] == PaletteEntry{150, 150, 150});
    CHECK(image.info.header.colors_used == 0);  // or a saved file would lose entry 150
  }
}

TEST_CASE("filters weigh the input's neighbours and keep the border") {
  const Rows input = {{0x0A, 0x14, 0x1E, 0x28, 0x32},
                      {0x3C, 0x5A0000, 0x50, 0x005A00, 0x64},
                      {0x00, 0x00, 0x00, 0x00, 0x09}};
  // Box at column 1: the blues 10, 20, 30, 60 and 80 make 200, and 200 / 9 is cut to 22, or 0x16.
  // Column 2 would come out differently if it read the new column 1 instead of the input.
  const std::pair<FilterKind, std::vector<uint32_t>> cases[] = {
      {FilterKind::kBox, {0x3C, 0x0A0016, 0x0A0A12, 0x000A22, 0x64}},
      {FilterKind::kGaussian, {0x3C, 0x160016, 0x0B0B1B, 0x001621, 0x64}},
      {FilterKind::kSharpen, {0x3C, 0xFF0000, 0x0000FF, 0x00FF00, 0x64}},
  };
  for (const auto& [kind, middle] : cases) {
    CHECK(After(With(FilterImage3x3, kind), Picture(24, input)) ==
          Rows{input[0], middle, input[2]});
  }
  // The cases above drive sharpening to 0 or 255; here nothing is clamped, and 9 * 11 - 8 * 9 =
  // 27.
  const Rows gentle = {{9, 9, 9}, {9, 11, 9}, {9, 9, 9}};
  CHECK(After(With(FilterImage3x3, FilterKind::kSharpen), Picture(24, gentle))[1][1] == 27);
}

TEST_CASE("emboss divides the difference before it applies the depth") {
  const Rows input = {{0x000005, 0x000000, 0xFFFFFF}, {0x101010, 0x101010, 0x101014}};
  // The first pixel exceeds its right neighbour by 5, summed over the channels: 5 / 3 is cut to 1,
  // times 3 is 3, plus 128 is 0x83. Multiplying first would give 0x85. In the second row -4 / 3 is
  // cut to -1, hence 0x7D. The last column has no right neighbour and is 0x80.
  CHECK(After(With(EmbossImage, 3), Picture(24, input)) ==
        Rows{{0x838383, 0x000000, 0x808080}, {0x808080, 0x7D7D7D, 0x808080}});
  CHECK(After(With(EmbossImage, INT_MAX), Picture(24, input))[0] ==
        std::vector<uint32_t>{0xFFFFFF, 0x000000, 0x808080});
}

}  // namespace
}  // namespace tolvex
