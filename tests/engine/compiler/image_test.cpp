// The bytes of an image, and the compiler's files. The expected bytes are written out by hand, and
// both the native and the 32-bit build must produce exactly these.
#include <doctest/doctest.h>

#include <cstdio>

#include "base/file.h"
#include "base/scope.h"
#include "engine/runtime/compiled_image.h"
#include "engine/runtime/context.h"
#include "tests/engine/compiler/compiling.h"

namespace tolvex {
namespace {

using namespace std::string_literals;

// Clears what differs from one compilation to the next, so that an image can be compared byte by
// byte. The offsets are the first words of four section entries, 12 bytes each, after the 4 bytes
// at the start.
std::string WithoutRandomBits(Bytes image) {
  for (const size_t kind_word : {4, 16, 28, 40}) {
    image.at(kind_word + 1) = 0;
    // The words are little-endian, so this and the line above clear bits 8 to 22. The top bit of
    // this byte and the whole of bytes 0 and 3 stay and are compared.
    image.at(kind_word + 2) &= 0x80;
  }
  return std::string(AsText(image));
}

// Takes a section by its place in the list, which works because the compiler writes the sections
// in the order of their kinds. Asking for a section that the image lacks fails the test instead of
// giving an empty text.
std::string SectionOf(const Bytes& image, SectionKind kind) {
  const ImageSectionList module = ReadCompiledImage(image).value();
  return std::string(AsText(module.data(module.sections.at(static_cast<size_t>(kind)))));
}

// Compiles without debug information. A source that is refused has no image, and value() then
// fails the test.
std::string ConstantsOf(const std::string& source) {
  return SectionOf(Compile(source).image.value(), SectionKind::kConstants);
}

TEST_CASE("an image is its header and four sections") {
  const std::string source = "function f() {}\n\nwhile (x) x = 300;";
  // The offsets can be checked by hand. The header takes 4 + 4 * 12 + 4 = 56 bytes, or 0x38, where
  // the code begins, and 0x38 + 0x21 = 0x59 is where the constants begin. f takes 7 bytes, so
  // .main starts at 7. Jumps count from the end of their operand: the one back ends at 32 and goes
  // 25 down, to 7, and the one out of the loop ends at 17 and goes 15 up, to 32.
  CHECK(WithoutRandomBits(Compile(source, kCompileDebugInfo).image.value()) ==
        "NS1b"
        "\0\0\0\0\x38\0\0\0\x21\0\0\0"
        "\1\0\0\0\x59\0\0\0\x0C\0\0\0"
        "\2\0\0\0\x65\0\0\0\x14\0\0\0"
        "\3\0\0\0\x79\0\0\0\x14\0\0\0"
        "\xFF\xFF\xFF\xFF"
        // Code: f, then the loop.
        "V\1#-\2^3"
        "X\0\0\0\0"
        "8\0\0\0\x0F"
        "b\0\0\0\1"
        "W\0\0\0\0"
        "5\xFF\xFF\xFF\xE7^"
        // Constants.
        "\x0Ax\0"
        "\3\0\0\0\0\0\0\1\x2C"
        // Functions.
        "\0\0\0\2"
        "f\0\0\0\0\0"
        ".main\0\0\0\0\7"
        // The source's name, and line 2 from the end of its first instruction.
        "\1\0\0\0\6string"
        "\2\0\0\0\x0C\0\0\0\2"s);
}

TEST_CASE("a source without statements has no code, and no debug section unless it is asked for") {
  const Bytes image = Compile("// nothing").image.value();
  CHECK(SectionOf(image, SectionKind::kFunctionTable) == "\0\0\0\0"s);
  // The header keeps its 56 bytes without a debug section. The other 4 are the function table's
  // count of zero, since code and constants are empty.
  CHECK(image.size() == 56 + 4);
}

TEST_CASE("constants are written once each, in the order of use, and only when used") {
  // The name x and the string 'x' are different constants, while 0.5 and 0.50 have the same value
  // and share one. The name after the return does not appear, as that statement is never reached.
  CHECK(ConstantsOf("x, 'x', 0.5, x, 0.50, 'x'; return; unused") ==
        "\x0Ax\0\4\0\0\0\2x\0\5\0\0\0\0\0\0\xE0\x3F"s);
  // Lengths are big-endian and count bytes, but the characters are little-endian pairs: byte 0x80
  // of the source becomes U+20AC, written AC 20.
  CHECK(ConstantsOf("'\x80\xE9', /A/im") == "\4\0\0\0\4\xAC\x20\xE9\0\x0B\6\0\0\0\2\x41\0"s);
}

// Rounding to a wider register first and to a double afterwards can end on the wrong neighbour.
// The expected values are bit patterns, so a difference in the last bit shows.
TEST_CASE("a decimal literal is the nearest double, whatever the processor's own precision") {
  const std::pair<const char*, uint64_t> literals[] = {
      {"0.1", 0x3FB999999999999A},
      {"1e23", 0x44B52D02C7E14AF6},
      {"9007199254740993.0", 0x4340000000000000},  // a tie, which goes to the even one
      {"9007199254740993.0000000001", 0x4340000000000001},
      {"9223372036854775808", 0x43E0000000000000},
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},
      {"5e-324", 1},
      {"1e-999", 0},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {"1e999", 0x7FF0000000000000},
  };
  for (const auto& literal : literals) {
    CAPTURE(std::string(literal.first));
    // A double's entry is its kind, 5, and then its eight bytes, lowest first.
    Bytes entry{5};
    AppendLittleEndian(entry, literal.second);
    CHECK(ConstantsOf(literal.first) == AsText(entry));
  }
}

TEST_CASE("a file compiles like its text, and the image and a listing go to files on request") {
  const char *source = "compiled.nvs", *listing = "compiled.lst", *output = "compiled.nvc";
  // Set up before any file is written, so the files go away even when a REQUIRE ends the test
  // early.
  const ScopeExit clean_up([&] {
    for (const char* path : {source, listing, output}) std::remove(path);
  });
  const UniqueContext ctx = CreateEngineContext(64, {});

  // A file that can't be opened adds to the message that is there and does not replace it.
  ctx->message = "earlier; ";
  CHECK_FALSE(CompileScriptFile(*ctx, source, 0));
  CHECK(ctx->message == "earlier; can't open the script file: compiled.nvs\n");
  // A name too long for the line is cut, and the line still ends.
  const std::string long_name = "missing/" + std::string(300, 'n');
  ctx->message.clear();
  CHECK_FALSE(CompileScriptFile(*ctx, long_name, 0));
  // The line comes to 28 + 226 + 1 = 255 characters, with the newline kept.
  CHECK(ctx->message == "can't open the script file: " + long_name.substr(0, 226) + "\n");

  REQUIRE(WriteWholeFile(source, AsBytes("x = ;")));
  CHECK_FALSE(CompileScriptFile(*ctx, source, 0, listing, output));
  // A failed compilation leaves no image file behind.
  CHECK_FALSE(ReadWholeFile(output));

  REQUIRE(WriteWholeFile(source, AsBytes(Repeated("\r\n", 5000) + "x = 1;\0 ignored"s)));
  const Bytes image = CompileScriptFile(*ctx, source, kCompileDebugInfo, listing, output).value();
  CHECK(ctx->message == "");
  CHECK(Disassemble(image) == "Push1 Dup SetGlobal(x)");
  CHECK(SectionOf(image, SectionKind::kDebug) ==
        "\1\0\0\0\x0C"
        "compiled.nvs\2\0\0\0\1\0\0\x13\x88"s);
  CHECK(ReadWholeFile(output) == image);
  CHECK(AsText(ReadWholeFile(listing).value()) == "; -*- asm -*-\r\n");

  // A listing or an output that can't be written does not take the image from the caller.
  CHECK(CompileScriptFile(*ctx, source, 0, "missing/listing", "missing/output"));
}

TEST_CASE("messages too long for the engine's buffer are kept whole until the next compilation") {
  // Each warning takes 47 characters, and one more on a line from 10 on.
  const auto warnings = [](int early, int late) {
    return Repeated("'\\q';", early) + Repeated("\n", 10) + Repeated("'\\q';", late);
  };
  const UniqueContext ctx = CreateEngineContext(64, {});
  // 20 * 47 + 2 * 48 = 1036 characters are too many for the buffer, so the whole text goes to
  // long_message and message stays empty, instead of being split between them.
  CHECK(CompileScriptText(*ctx, warnings(20, 2), 0));
  CHECK(ctx->message == "");
  CHECK(ctx->long_message.size() == 20 * 47 + 2 * 48);

  // The 1008 characters fit, and the long text of the compilation before must be gone.
  CHECK(CompileScriptText(*ctx, warnings(0, 21), 0));
  CHECK(ctx->message.size() == 21 * 48);
  CHECK(ctx->long_message == "");

  // From line 100 on a warning takes 49 characters. The buffer takes at most 1022 characters.
  const auto beyond_line_100 = [](int count) {
    return Repeated("\n", 100) + Repeated("'\\q';", count);
  };
  // 7 * 48 + 14 * 49 = 1022 is the most that fits. The next source trades one shorter warning for
  // a longer one and comes to 1023.
  CHECK(CompileScriptText(*ctx, warnings(0, 7) + beyond_line_100(14), 0));
  CHECK(ctx->message.size() == 1022);
  CHECK(ctx->long_message == "");
  CHECK(CompileScriptText(*ctx, warnings(0, 6) + beyond_line_100(15), 0));
  CHECK(ctx->message == "");
  CHECK(ctx->long_message.size() == 1023);
}

}  // namespace
}  // namespace tolvex
