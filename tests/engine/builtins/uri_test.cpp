/*
 * Checks percent coding at two levels: the coders on UTF-16 text, with no reserved characters, and
 * then the four script functions built on them. A refused text is an empty optional at the first
 * level. At the second it is undefined in the script and a line in the trace.
 */
#include "engine/builtins/uri.h"

#include <doctest/doctest.h>

#include "engine/builtins/text/percent_coding.h"
#include "engine/runtime/host_members.h"
#include "engine/runtime/trace.h"
#include "engine/script_engine.h"

namespace tolvex {

TEST_CASE("URIs spell out UTF-8 sequences of every length, both ways") {
  // The characters sit on both sides of each change in UTF-8 length: 7F and 80, 7FF and 800, FFFF
  // and 10000, up to the last code point.
  const std::u16string text = u"aZ9-_.!~*'() \x7F\x80\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  const std::u16string encoded =
      u"aZ9-_.!~*'()%20%7F%C2%80%DF%BF%E0%A0%80%EF%BF%BF%F0%90%80%80%F4%8F%BF%BF";
  CHECK(UriEncode(text, {}) == encoded);
  CHECK(UriDecode(encoded, {}) == text);
}

TEST_CASE("lone surrogates and malformed or overlong sequences are refused") {
  for (const std::u16string_view text : {u"\xDC00", u"a\xD800", u"\xD800z"}) {
    CHECK(!UriEncode(text, {}));
  }
  for (const std::string text : {"%", "%4", "%G1", "%80", "%E9", "%C3xA9", "%C3%29", "%C0%AF",
                                 "%E0%80%AE", "%F4%90%80%80", "%F8%88%80%80%80", "%FF"}) {
    CHECK_MESSAGE(!UriDecode(std::u16string(text.begin(), text.end()), {}), text);
  }
}

TEST_CASE("the four functions differ in the reserved characters, and trace a failure") {
  constexpr GlobalFunction kFunctions[] = {{"encode", EncodeUri},
                                           {"encodePart", EncodeUriComponent},
                                           {"decode", DecodeUri},
                                           {"decodePart", DecodeUriComponent}};
  std::FILE* const file = std::tmpfile();
  REQUIRE(file);
  TraceOutput trace;
  trace.open(UniqueFile(file));
  // The engine is declared after the trace it points to, so it is destroyed first.
  const UniqueEngine engine = CreateScriptEngine({.trace = &trace});
  EngineContext& ctx = *engine->context;
  DefineFunctions(ctx, kFunctions);

  // decode leaves an escaped reserved character exactly as written, "%3b" in lower case, while
  // decodePart turns it into ";". Both keep "%00" escaped. Encoding ends at the first NUL.
  const std::pair<std::string, std::string> kCases[] = {
      {"encode(';/?:@&=+$,# %')", ";/?:@&=+$,#%20%25"},
      {"encodePart(';/?#')", "%3B%2F%3F%23"},
      {"decode('%3b%41%00')", "%3bA%00"},
      {"decodePart('%3b%41%00')", ";A%00"},
      {"encodePart([1, 2])", "1%2C2"},
      {"encode(String.fromCharCode(97, 0, 98))", "a"},
      {"decode('')", ""},
      {"typeof encode()", "undefined"},
      {"typeof decode('%E9')", "undefined"},
  };
  for (const auto& [source, expected] : kCases) {
    REQUIRE(EvalSource(*engine, source) == RunResult::kDone);
    CHECK(ValueToAnsi(ctx, ctx.return_cell) == expected);
  }

  std::rewind(file);
  // Two cases give undefined but only one line is written: a missing argument is no URI error.
  CHECK(AsText(ReadToEnd(file).value()) == "Invalid URI string\r\n");
}

}  // namespace tolvex
