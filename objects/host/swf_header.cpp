#include "objects/host/swf_header.h"

#include <zlib.h>

#include <array>

#include "base/byte_reader.h"
#include "objects/host/stage.h"

namespace tolvex {
namespace {

// Signature, version and length. Compression begins after them.
constexpr int32_t kPrefixSize = 8;
constexpr int kFieldWidthBits = 5;
constexpr int kTagLengthBits = 6;
constexpr uint32_t kLongTagMark = (1 << kTagLengthBits) - 1;
constexpr uint32_t kSetBackgroundColorTag = 9;

// The bytes after the prefix, a piece at a time and inflated if need be.
class MovieBody {
 public:
  MovieBody(std::FILE* file, bool compressed) : file_(file), compressed_(compressed) {
    if (compressed_) inflateInit(&stream_);
  }
  MovieBody(const MovieBody&) = delete;
  MovieBody& operator=(const MovieBody&) = delete;
  ~MovieBody() { inflateEnd(&stream_); }

  // Counted from the start of the file as it is without compression.
  int64_t position() const { return piece_start_ + piece_.position(); }

  bool atEnd() { return piece_.atEnd() && !nextPiece(); }

  uint8_t u8() { return atEnd() ? 0 : piece_.u8(); }

  uint32_t littleEndian(int byte_count) {
    uint32_t value = 0;
    for (int i = 0; i < byte_count; ++i) value |= uint32_t{u8()} << (8 * i);
    return value;
  }

  void skip(uint32_t count) {
    while (count > 0 && !atEnd()) count -= piece_.bytesUpTo(count).size();
  }

 private:
  using Buffer = std::array<uint8_t, 4096>;

  bool nextPiece() {
    piece_start_ = position();
    const size_t size = compressed_ ? inflatePiece() : readInto(output_);
    piece_ = ByteReader(ByteSpan(output_).first(size));
    return size > 0;
  }

  size_t readInto(Buffer& buffer) { return std::fread(buffer.data(), 1, buffer.size(), file_); }

  // A damaged stream gives what came before the damage, and then nothing.
  size_t inflatePiece() {
    stream_.next_out = output_.data();
    stream_.avail_out = output_.size();
    do {
      if (stream_.avail_in > 0) continue;
      stream_.next_in = input_.data();
      stream_.avail_in = readInto(input_);
    } while (inflate(&stream_, Z_NO_FLUSH) == Z_OK && stream_.avail_out > 0);
    return output_.size() - stream_.avail_out;
  }

  std::FILE* file_;
  bool compressed_;
  z_stream stream_{};
  Buffer input_;
  Buffer output_;
  ByteReader piece_{{}};
  int64_t piece_start_ = kPrefixSize;
};

// Fields that are packed most significant bit first.
class BitReader {
 public:
  explicit BitReader(MovieBody& body) : body_(body) {}

  uint32_t unsignedField(int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
      if (bits_left_ == 0) {
        byte_ = body_.u8();
        bits_left_ = 8;
      }
      value = value << 1 | (byte_ >> --bits_left_ & 1);
    }
    return value;
  }

  int32_t signedField(int width) {
    if (width == 0) return 0;
    const uint32_t sign = 1u << (width - 1);
    return static_cast<int32_t>((unsignedField(width) ^ sign) - sign);
  }

 private:
  MovieBody& body_;
  uint8_t byte_ = 0;
  int bits_left_ = 0;
};

void ReadFrameRectangle(MovieBody& body, SwfHeader& header) {
  BitReader bits(body);
  const int width = static_cast<int>(bits.unsignedField(kFieldWidthBits));
  for (int32_t* edge : {&header.x_min, &header.x_max, &header.y_min, &header.y_max}) {
    *edge = bits.signedField(width) / kTwipsPerPixel;
  }
}

// The End tag does not stop the search: only the declared length and the end of the data do.
int32_t FindBackground(MovieBody& body, int32_t declared_length) {
  while (body.position() < declared_length && !body.atEnd()) {
    const uint32_t tag = body.littleEndian(2);
    uint32_t length = tag & kLongTagMark;
    if (length == kLongTagMark) length = body.littleEndian(4);

    if (tag >> kTagLengthBits == kSetBackgroundColorTag) {
      const int32_t red = body.u8(), green = body.u8(), blue = body.u8();
      return red << 16 | green << 8 | blue;
    }
    if (body.position() + length >= declared_length) break;
    body.skip(length);
  }
  return SwfHeader::kNoBackground;
}

}  // namespace

bool SwfHeaderReader::Open(const std::string& path) {
  file_ = OpenStdioFile(path, "rb");
  return file_ != nullptr;
}

std::optional<SwfHeader> SwfHeaderReader::ReadHeader() {
  if (!file_) return std::nullopt;
  std::rewind(file_.get());
  std::array<uint8_t, kPrefixSize> prefix_bytes;
  if (std::fread(prefix_bytes.data(), kPrefixSize, 1, file_.get()) != 1) return std::nullopt;

  ByteReader prefix(prefix_bytes);
  const std::string_view signature = AsText(prefix.bytes(3));
  const bool compressed = signature == "CWS";
  if (!compressed && signature != "FWS") return std::nullopt;

  SwfHeader header;
  header.version = prefix.u8();
  header.declared_length = prefix.i32();
  if (header.declared_length < (compressed ? kPrefixSize : 1)) return std::nullopt;

  MovieBody body(file_.get(), compressed);
  ReadFrameRectangle(body, header);
  header.rate = static_cast<uint16_t>(body.littleEndian(2) >> 8);  // 8.8 fixed point
  header.frame_count = static_cast<uint16_t>(body.littleEndian(2));
  header.background = FindBackground(body, header.declared_length);
  return header;
}

}  // namespace tolvex
