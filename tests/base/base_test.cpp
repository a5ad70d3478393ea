#include <doctest/doctest.h>

#include "base/byte_reader.h"
#include "base/code_page.h"
#include "base/format.h"

namespace tolvex {

TEST_CASE("a reader takes numbers in either byte order, and texts") {
  const Bytes data = {0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFE, 'h', 'i', 0};
  ByteReader reader(data);
  CHECK(reader.u16() == 0x0201);
  CHECK(reader.bigEndian<int32_t>() == -2);
  CHECK(reader.cString() == "hi");
  CHECK(reader.ok());
  CHECK(reader.atEnd());
}

TEST_CASE("a reader that was asked for too much stays failed") {
  const Bytes data = {1, 2, 3};
  ByteReader reader(data);
  SUBCASE("a number") {
    CHECK(reader.u32() == 0);
  }
  SUBCASE("a count beyond 32 bits") {
    CHECK(reader.bytes(0x100000001).empty());
  }
  SUBCASE("a text without its NUL") {
    CHECK(reader.cString().empty());
  }
  SUBCASE("a position") {
    reader.seek(4);
  }
  reader.seek(0);
  CHECK(reader.u8() == 0);
  CHECK_FALSE(reader.ok());
}

TEST_CASE("a product that is no size is refused") {
  CHECK(CheckedProduct(3, 5) == 15);
  CHECK_FALSE(CheckedProduct(SIZE_MAX, 2));
  CHECK_FALSE(CheckedProduct(-1, 4));
}

TEST_CASE("every byte of the code page survives a trip through UTF-16") {
  std::string ansi;
  for (int byte = 0; byte < 256; ++byte) ansi += static_cast<char>(byte);
  const std::u16string units = AnsiToUtf16(ansi);
  CHECK((units[0x80] == u'€' && units[0x9F] == u'Ÿ' && units[0xE9] == u'é'));
  CHECK(Utf16ToAnsi(units) == ansi);
  CHECK(Utf16ToAnsi(u"\x4E2D") == "?");
}

TEST_CASE("formatting is the same in every build, at any length") {
  CHECK(Format("%g %lld", 1e21, -5000000000LL) == "1e+21 -5000000000");
  CHECK(Format("%300d", 7) == std::string(299, ' ') + "7");
}

}  // namespace tolvex
