#include "standins/flash/movie.h"

#include <zlib.h>

#include "base/ascii.h"
#include "base/byte_reader.h"
#include "standins/flash/text.h"

namespace tolvex::standin {
namespace {

constexpr size_t kPrefixSize = 8;
constexpr size_t kLargestBody = 64 << 20;
constexpr uint32_t kLongTagMark = 0x3F;
constexpr std::string_view kCommandScheme = "FSCommand:";

enum Tag { kShowFrame = 1, kDoAction = 12, kFrameLabel = 43 };
enum Action { kStop = 0x07, kFirstWithOperands = 0x80, kGetUrl = 0x83 };

Bytes ReadBody(const std::string& path, const SwfHeader& header) {
  const Bytes file = ReadWholeFile(path).value_or(Bytes());
  ByteReader reader(file);
  const bool compressed = reader.u8() == 'C';
  reader.seek(kPrefixSize);
  const ByteSpan stored = reader.rest();
  if (!compressed) return {stored.begin(), stored.end()};

  Bytes body(std::min(header.declared_length - kPrefixSize, kLargestBody));
  uLongf size = body.size();
  uncompress(body.data(), &size, stored.data(), stored.size());
  body.resize(size);
  return body;
}

void SkipHeader(ByteReader& body) {
  const int rectangle_bits = 5 + 4 * (body.u8() >> 3);
  body.seek((rectangle_bits + 7) / 8);
  body.skip(2 * sizeof(uint16_t));  // rate and frame count
}

void ReadActions(ByteReader actions, Frame& frame) {
  while (const uint8_t action = actions.u8()) {
    ByteReader operands(actions.bytes(action >= kFirstWithOperands ? actions.u16() : 0));
    if (action == kStop) frame.stops = true;
    if (action != kGetUrl) continue;

    const std::string_view url = operands.cString(), target = operands.cString();
    if (StartsWithIgnoringCase(url, kCommandScheme)) {
      frame.commands.push_back({FromUtf8(url.substr(kCommandScheme.size())), FromUtf8(target)});
    }
  }
}

}  // namespace

std::optional<Movie> ReadMovie(const std::string& path) {
  SwfHeaderReader reader;
  reader.Open(path);
  const std::optional<SwfHeader> header = reader.ReadHeader();
  if (!header) return std::nullopt;

  Movie movie{*header, std::vector<Frame>(std::max<size_t>(header->frame_count, 1))};
  const Bytes bytes = ReadBody(path, *header);
  ByteReader body(bytes);
  SkipHeader(body);
  for (auto frame = movie.frames.begin(); frame != movie.frames.end() && !body.atEnd();) {
    const uint16_t code_and_length = body.u16();
    const int tag = code_and_length >> 6;
    const uint32_t length = code_and_length & kLongTagMark;
    ByteReader content(body.bytes(length == kLongTagMark ? body.u32() : length));

    if (tag == kDoAction) ReadActions(content, *frame);
    if (tag == kFrameLabel) frame->label = FromUtf8(content.cString());
    if (tag == kShowFrame) ++frame;
  }
  return movie;
}

}  // namespace tolvex::standin
