#include <doctest/doctest.h>

#include "base/text_codecs/base64.h"
#include "base/text_codecs/header_word.h"
#include "base/text_codecs/quoted_printable.h"

namespace tolvex {
namespace {

struct Case {
  std::string from, to;
};

std::string FromBase64(std::string_view text) {
  return std::string(AsText(Base64Decode(text)));
}

TEST_CASE("base64 gives the vectors of RFC 4648 both ways") {
  for (const auto& [plain, encoded] : {Case{"", ""},
                                       {"f", "Zg=="},
                                       {"fo", "Zm8="},
                                       {"foo", "Zm9v"},
                                       {"foobar", "Zm9vYmFy"},
                                       {"\xFB\xFF\xFE", "+//+"}}) {
    CHECK(Base64Encode(AsBytes(plain)) == encoded);
    CHECK(FromBase64(encoded) == plain);
  }
}

TEST_CASE("base64 decoding skips strangers, stops at padding and drops a lone character") {
  CHECK(FromBase64("Zm\r\n9 v\t\xE9Ym-Fy") == "foobar");
  CHECK(FromBase64("Zg==Zm9v") == "f");
  CHECK(FromBase64("QQ") == "A");
  CHECK(FromBase64("Zm9vQ") == "foo");
}

TEST_CASE("a body becomes lines of 76 characters") {
  const std::string full_line = std::string(76, 'A') + "\r\n";
  CHECK(Base64EncodeLines(Bytes(57)) == full_line);
  CHECK(Base64EncodeLines(Bytes(115)) == full_line + full_line + "AA==\r\n");
  CHECK(Base64EncodeLines({}) == "");
}

TEST_CASE("quoted-printable encodes lines that decode to the same text") {
  const std::string x72(72, 'x');
  const Case cases[] = {
      {"", ""},
      {"a=b", "a=3Db=\r\n"},
      {"\x01\t\x7F\xE9\r\n", "=01\t=7F=E9\r\n"},
      {"a \n", "a =\n\n"},
      {"a \r\n", "a \r\n"},
      {x72 + "yz", x72 + "y=\r\nz=\r\n"},
      {x72 + "\xFF", x72 + "=FF=\r\n"},
      {x72 + "\r\n", x72 + "\r\n"},  // no soft break inside a line end
  };
  for (const auto& [plain, encoded] : cases) {
    CHECK(QuotedPrintableEncodeText(plain) == encoded);
    CHECK(QuotedPrintableDecode(encoded) == plain);
  }
}

TEST_CASE("quoted-printable decoding keeps what is no escape") {
  for (const char* text : {"=3d", "=4", "==", "=G0 x"}) CHECK(QuotedPrintableDecode(text) == text);
  CHECK(QuotedPrintableDecode("abc=") == "abc");
  CHECK(QuotedPrintableDecode("==41") == "=A");
}

TEST_CASE("the first encoded word of a header is decoded") {
  const Case cases[] = {
      {"Re: =?iso-8859-1?Q?caf=E9?= ok", "Re: caf\xE9 ok"},
      {"=?x?q?=41_b?=", "A_b"},
      {"=?x?b?Zm9v", "foo"},
      {"=?x?B?YQBi?=!", "a!"},
      {"=?x?B?YQ==?= =?x?Q?b?=", "a =?x?Q?b?="},
      {"?Q? then =?", "?Q? then =?"},
      {"plain", "plain"},
  };
  for (const auto& [header, decoded] : cases) CHECK(DecodeHeaderWord(header) == decoded);
}

TEST_CASE("a code page is labelled with the encoding that its bytes are in") {
  CHECK(CharsetForCodePage(932) == "shift_jis");
  CHECK(CharsetForCodePage(949) == "ks_c_5601-1987");
  CHECK(CharsetForCodePage(1250) == "windows-1250");
  CHECK(CharsetForCodePage(1251) == "windows-1251");
  CHECK(CharsetForCodePage(1252) == "iso-8859-1");
}

}  // namespace
}  // namespace tolvex
