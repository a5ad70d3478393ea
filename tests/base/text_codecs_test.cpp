/*
 * Checks the codecs that mail needs: base64, quoted-printable, encoded header words and the
 * character sets behind them. Encoders are compared with exact text and their output is decoded
 * again, while decoders also get damaged or foreign input. Header words rest on the two byte
 * codecs and then convert to the ANSI code page, which the expected bytes take to be windows-1252.
 */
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
  // Four characters make three bytes. The fifth holds only six bits, too few for a byte.
  CHECK(FromBase64("Zm9vQ") == "foo");
}

TEST_CASE("a body becomes lines of 76 characters") {
  // 57 bytes are 19 groups of three and so 76 characters. 115 bytes are two such lines and one
  // byte over, which takes a padded line of its own. Zero bytes encode as 'A'.
  const std::string full_line = std::string(76, 'A') + "\r\n";
  CHECK(Base64EncodeLines(Bytes(57)) == full_line);
  CHECK(Base64EncodeLines(Bytes(115)) == full_line + full_line + "AA==\r\n");
  CHECK(Base64EncodeLines({}) == "");
}

TEST_CASE("quoted-printable encodes lines that decode to the same text") {
  const std::string x72(72, 'x');
  // A text without a final line end gets a soft break, "=\r\n", which decoding removes again. A
  // space before a bare "\n" is shielded by a soft break too. After 72 characters "=FF" and the
  // break's "=" still fit, which makes exactly 76.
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
  // In a body the hex digits must be upper case, so "=3d" stays as it is, whereas a header word
  // below accepts it.
  for (const char* text : {"=3d", "=4", "==", "=G0 x"}) CHECK(QuotedPrintableDecode(text) == text);
  CHECK(QuotedPrintableDecode("abc=") == "abc");
  // The first "=" starts no valid escape and is kept alone. Decoding resumes at the very next
  // character, so "=41" is still found.
  CHECK(QuotedPrintableDecode("==41") == "=A");
}

TEST_CASE("every encoded word of a header is decoded into the ANSI code page") {
  // White space between two encoded words vanishes, but stays next to plain text. A UTF-8
  // character may be split over two words, as C3 and 9F are here, so neighbours in one charset
  // must be joined before conversion. A word that is malformed, unfinished or of unknown encoding
  // stays as written.
  const Case cases[] = {
      {"Re: =?iso-8859-1?Q?caf=E9?= ok", "Re: caf\xE9 ok"},
      {"=?x?q?=41_b=3d?=", "A b="},
      {"=?x?B?YQBi?=!", "a!"},
      {"=?x?B?YQ==?= \t =?x?Q?b?=", "ab"},
      {"=?utf-8?q?a?= x =?UTF-8?B?4oKs?= y", "a x \x80 y"},
      {"=?UTF-8?Q?Gr=C3=BC=C3?= =?utf-8?q?=9Fe?=",
       "Gr\xFC\xDF"
       "e"},
      {"=?iso-8859-1?q?=E9?= =?utf-8?q?=C3=A9?=", "\xE9\xE9"},
      {"=?iso-8859-1*fr?q?=E9t=E9?=", "\xE9t\xE9"},
      {"=?x?b?Zm9v", "=?x?b?Zm9v"},
      {"=?utf-8?q?a b?=", "=?utf-8?q?a b?="},
      {"=?utf-8?x?a?= =??q?a?=", "=?utf-8?x?a?= =??q?a?="},
      {"?Q? then =?", "?Q? then =?"},
      {"plain", "plain"},
  };
  for (const auto& [header, decoded] : cases) CHECK(DecodeHeaderWords(header) == decoded);
  // The decoded name contains a comma, which would separate two addresses, so it is put in quotes.
  // "Ann" needs none.
  CHECK(DecodeAddressWords("=?utf-8?q?M=C3=BCller=2C_H.?= <h@x>, =?utf-8?q?Ann?= <a@x>") ==
        "\"M\xFCller, H.\" <h@x>, Ann <a@x>");
}

TEST_CASE("a text is written as encoded words that fit RFC 2047 and decode to it") {
  std::string text;
  for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
  const auto words = EncodeHeaderWords(text, "windows-1252");
  std::string joined;
  for (const std::string& word : words) {
    CHECK(word.size() <= 75);
    CHECK(word.starts_with("=?windows-1252?B?"));
    joined += word + " ";
  }
  // The frame "=?windows-1252?B?" and "?=" takes 19 characters, and 42 bytes make 56 in base64,
  // which gives 75 in all. The 255 bytes fill six words and leave three bytes for a seventh.
  CHECK(words.size() == 7);  // 42 bytes a word
  // The spaces between the words disappear in decoding. The one after the last word has no word
  // behind it and remains.
  CHECK(DecodeHeaderWords(joined) == text + " ");
  CHECK(EncodeHeaderWords("", "utf-8").empty());
}

TEST_CASE("a code page is labelled with the encoding that its bytes are in") {
  CHECK(CharsetForCodePage(932) == "shift_jis");
  CHECK(CharsetForCodePage(949) == "ks_c_5601-1987");
  CHECK(CharsetForCodePage(1250) == "windows-1250");
  CHECK(CharsetForCodePage(1251) == "windows-1251");
  CHECK(CharsetForCodePage(1252) == "windows-1252");
  CHECK(CharsetForCodePage(65001) == "utf-8");
  CHECK(CharsetToAnsi("\xC3\xA9\xE2\x82\xAC", "UTF-8") == "\xE9\x80");
  // An unknown charset leaves the bytes unchanged.
  CHECK(CharsetToAnsi("\xE9", "no-such-charset") == "\xE9");
}

TEST_CASE("ISO-2022-JP is read as the same characters in Shift_JIS") {
  // Both from Python's codecs: "日本語のテキスト abc", and the half-width katakana "ｶﾅ".
  CHECK(Iso2022JpAsShiftJis("\x1B$BF|K\\8l$N%F%-%9%H\x1B(B abc") ==
        "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83"
        "e\x83L\x83X\x83g abc");
  // Half-width katakana are seven-bit here and get their high bit set: 36 and 45 become B6 and C5.
  CHECK(Iso2022JpAsShiftJis("\x1B(I6E\x1B(B") == "\xB6\xC5");
  CHECK(Iso2022JpAsShiftJis("plain") == "plain");
  CHECK(!Iso2022JpAsShiftJis("\x1B$(Dxx"));  // JIS X 0212, which Shift_JIS lacks
  CHECK(!Iso2022JpAsShiftJis("\x1B$BF"));    // half a character
  CHECK(!Iso2022JpAsShiftJis("\x93\xFA"));
}

}  // namespace
}  // namespace tolvex
