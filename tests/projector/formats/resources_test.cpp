#include <doctest/doctest.h>

#include "base/settings_stream.h"
#include "projector/resources/file_lists.h"
#include "projector/resources/packed_block.h"
#include "projector/settings/options_stream.h"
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
