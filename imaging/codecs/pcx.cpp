/*
 * Decodes a PCX file held in memory into an image with the same number of bits per pixel. The
 * header is read and checked as a whole, then the colour table is filled, and then each line is
 * unpacked into one buffer and rearranged into an image row. The checks before the allocation also
 * keep the later steps inside their buffers, so they must stay ahead of them.
 */
#include "imaging/codecs/pcx.h"

#include "base/byte_reader.h"
#include "base/file.h"

namespace tolvex {
namespace {

// The manufacturer, the version, and run-length coding.
constexpr std::string_view kSignature = "\x0A\x05\x01";
constexpr size_t kHeaderSize = 128;
constexpr size_t kHeaderPaletteSize = 16 * 3;
constexpr size_t kTrailingPaletteSize = 256 * 3;

constexpr uint8_t kRunMarker = 0xC0;
// The best a file can do is a run of 63 bytes in every two bytes.
constexpr size_t kBestRunSize = 2;
constexpr uint32_t kBestBitsPerRun = 63 * 8;

struct PcxHeader {
  int plane_bits, width, height;
  // A view into the file's bytes, which must outlive the header.
  ByteSpan palette;
  int planes, bytes_per_line;
};

PcxHeader ReadHeader(ByteReader& reader) {
  // A wrong signature only marks the reader as failed. The fields after it mean nothing then, and
  // the caller has to test the reader before it uses them.
  if (AsText(reader.bytes(kSignature.size())) != kSignature) reader.fail();
  PcxHeader header{.plane_bits = reader.u8()};
  const int left = reader.u16(), top = reader.u16(), right = reader.u16(), bottom = reader.u16();
  // Both corners belong to the picture: 0 to 639 is 640 pixels.
  header.width = right - left + 1;
  header.height = bottom - top + 1;
  reader.skip(2 * sizeof(uint16_t));  // resolution
  header.palette = reader.bytes(kHeaderPaletteSize);
  reader.skip(1);  // reserved
  header.planes = reader.u8();
  header.bytes_per_line = reader.u16();
  reader.seek(kHeaderSize);
  return header;
}

bool IsSupported(const PcxHeader& header) {
  const bool is_known_layout = (header.planes == 1 && PaletteSizeForBitCount(header.plane_bits)) ||
                               (header.planes == 3 && header.plane_bits == 8) ||
                               (header.planes == 4 && header.plane_bits == 1);
  // MergePlanes relies on this to stay inside a plane. A line of 640 pixels of 1 bit needs at
  // least 80 bytes.
  return is_known_layout && header.bytes_per_line * 8 >= header.width * header.plane_bits;
}

// Fills a line, with zeros once the data has ended. A run that reaches past the line is cut.
void DecodePcxRun(ByteReader& reader, std::span<uint8_t> line) {
  while (!line.empty() && !reader.atEnd()) {
    const uint8_t code = reader.u8();
    const bool is_run = code >= kRunMarker;
    // 0xC5 repeats the next byte 5 times. 0xC0 is a run of none, yet its value byte is still
    // consumed. The part of a run that is cut off is not carried into the next line.
    const size_t count = is_run ? std::min<size_t>(code - kRunMarker, line.size()) : 1;
    std::ranges::fill(line.first(count), is_run ? reader.u8() : code);
    line = line.subspan(count);
  }
  // The buffer is used again for each line, so without this a line cut short would show bytes of
  // the one before.
  std::ranges::fill(line, 0);
}

// A line holds its planes one after another.
void MergePlanes(const PcxHeader& header, const Bytes& line, uint8_t* row) {
  const auto plane = [&](int number) { return &line[number * header.bytes_per_line]; };
  if (header.planes == 1) {
    std::copy_n(plane(0), (header.width * header.plane_bits + 7) / 8, row);
    return;
  }
  for (int x = 0; x < header.width; ++x) {
    if (header.planes == 3) {
      // The planes come as red, green and blue, and the row wants blue first.
      for (const int number : {2, 1, 0}) *row++ = plane(number)[x];
    } else {
      int index = 0;
      // Plane 0 gives the lowest bit: a pixel set in planes 0 and 2 has index 5.
      for (const int number : {0, 1, 2, 3}) index |= PaletteIndexAt(plane(number), x, 1) << number;
      // Two pixels share a byte, the left one in its high half. The OR counts on a row that starts
      // as zeros.
      row[x / 2] |= x % 2 == 0 ? index << 4 : index;
    }
  }
}

}  // namespace

std::optional<ImageData> DecodePcx(ByteSpan file) {
  ByteReader reader(file);
  const PcxHeader header = ReadHeader(reader);
  const int bit_count = header.planes * header.plane_bits;
  // The order matters. IsSupported turns away a header with no planes before bit_count divides,
  // and the test of the remaining bytes comes before the last 768 are taken as the table. At 8
  // bits a run yields at most 504 / 8 = 63 pixels.
  if (!reader.ok() || !IsSupported(header) ||
      (bit_count == 8 && reader.remaining() < kTrailingPaletteSize) ||
      !IsPlausibleSize(header.width, header.height, file.size() / kBestRunSize,
                       kBestBitsPerRun / bit_count)) {
    return std::nullopt;
  }
  auto image = NewImageData(header.width, header.height, bit_count);
  if (!image) return std::nullopt;

  ByteReader colors(bit_count == 8 ? file.last(kTrailingPaletteSize) : header.palette);
  for (PaletteEntry& entry : image->palette()) entry = ReadRgbEntry(colors);

  // Holds all planes of a line, because a run may cross from one plane into the next.
  Bytes line(header.planes * header.bytes_per_line);
  for (int y = 0; y < header.height && !reader.atEnd(); ++y) {
    DecodePcxRun(reader, line);
    MergePlanes(header, line, image->rowFromTop(y));
  }
  return image;
}

std::optional<ImageData> PcxCodec::read(const std::string& path, const LoadOptions&) {
  const auto file = ReadWholeFile(path);
  return file ? DecodePcx(*file) : std::nullopt;
}

}  // namespace tolvex
