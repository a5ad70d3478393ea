/*
 * Checks an incremental reader of HTTP answers by feeding it literal bytes and looking at its
 * state, head and body. Read gives an answer to a new reader piece by piece and notes the state
 * before and after the hang-up; the two together tell an end set by the framing from one that only
 * the closed connection shows. Later tests cover cut answers, the fields of the head and the limit
 * on its size.
 */
#include "net/inet/http_response.h"

#include <doctest/doctest.h>

#include <string>

namespace tolvex {
namespace {

using State = HttpResponseReader::State;

struct Reading {
  State before_hang_up;
  State state;
  std::string body;
  unsigned status;
};

// The bytes are taken in pieces of the given size, then the peer hangs up.
Reading Read(std::string_view answer, size_t piece_size = std::string_view::npos) {
  HttpResponseReader reader;
  std::string body;
  // substr cuts the last piece to what is left. With npos the first step already passes the end,
  // so the whole answer goes in one call; an empty answer gives no call at all.
  for (size_t at = 0; at < answer.size(); at += piece_size) {
    reader.take(answer.substr(at, piece_size), body);
  }
  // This has to be read first, since hangUp turns kReading into kComplete or kCutShort.
  const State before = reader.state();
  reader.hangUp();
  return {before, reader.state(), body, reader.hasHead() ? reader.head().status : 0};
}

// Chunk sizes are hexadecimal: 00A is the 10 bytes of ", world..!" and 1a the 26 letters. The
// extensions, the blanks after a size and the trailing Expires field must not reach the body.
constexpr std::string_view kChunked =
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
    "5;name=\"value\"\r\nhello\r\n00A \r\n, world..!\r\n1a\t;x\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
    "0\r\nExpires: never\r\n\r\n";
constexpr std::string_view kChunkedBody = "hello, world..!ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST_CASE("an answer is complete only where its framing ends it, or at the hang-up without one") {
  struct Case {
    std::string_view answer;
    State before_hang_up, state;
    std::string_view body;
  };
  const State kReading = State::kReading, kComplete = State::kComplete, kCut = State::kCutShort,
              kMalformed = State::kMalformed;
  // A kReading that turns into kComplete marks a body of no known length, which runs to the
  // hang-up; the answer with only gzip is one, as its transfer coding overrides the length of 1.
  // Statuses 204 and 304 end with the head whatever their fields say. The length
  // 18446744073709551616 and the chunk size 10000000000000000 are both 2^64, one more than 64 bits
  // hold, and so malformed, while FFFFFFFFFFFFFFFF still fits and is merely cut short.
  const Case kCases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more", kComplete, kComplete, "hello"},
      {"HTTP/1.1 200 OK\nServer: x\nContent-Length: 5\n\nhello", kComplete, kComplete, "hello"},
      {kChunked, kComplete, kComplete, kChunkedBody},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\n\n2\nhi\n0\n\n", kComplete, kComplete, "hi"},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
       "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi",
       kComplete, kComplete, "hi"},
      {"HTTP/1.1 204 No Content\r\nContent-Length: 9\r\n\r\n", kComplete, kComplete, ""},
      {"HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\n\r\n", kComplete, kComplete, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", kComplete, kComplete, ""},
      {"HTTP/1.0 200\r\n\r\nall of it", kReading, kComplete, "all of it"},
      {"HTTP/1.1 404 Not Found\r\nTransfer-Encoding: gzip\r\nContent-Length: 1\r\n\r\nab", kReading,
       kComplete, "ab"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n"
       "1\r\na\r\n0\r\n\r\n",
       kComplete, kComplete, "a"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 2, 2\r\ncontent-length: 2\r\n\r\nab", kComplete,
       kComplete, "ab"},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n  2\r\n\r\nab", kComplete, kComplete, "ab"},
      // Cut short: after the status line, in the head, in the body, in or between the chunks.
      {"", kReading, kCut, ""},
      {"HTTP/1.1 200 OK\r\n", kReading, kCut, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", kReading, kCut, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhell", kReading, kCut, "hell"},
      {"HTTP/1.1 100 Continue\r\n\r\n", kReading, kCut, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", kReading, kCut,
       "hello"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n", kReading, kCut,
       "hello"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\nhello", kReading,
       kCut, "hello"},
      // No answer of HTTP, or none whose end can be known.
      {"<html>hello</html>", kMalformed, kMalformed, ""},
      {"HTTP/1.1 20 OK\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200OK\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 099 Low\r\n", kMalformed, kMalformed, ""},
      {"HTTP/2 200\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\n Folded: first\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nno colon\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nbad name: x\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5, 6\r\n\r\nhello!", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", kMalformed, kMalformed,
       ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5 bytes\r\n\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551616\r\n\r\n", kMalformed, kMalformed,
       ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x5\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-5\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5 5\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", kMalformed, kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\n", kMalformed,
       kMalformed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello!\r\n", kMalformed,
       kMalformed, "hello"},
  };
  for (const Case& c : kCases) {
    CAPTURE(c.answer);
    // A split must not change the outcome: pieces of 1 byte part every CR from its LF, and pieces
    // of 7 cut lines and chunks at other places.
    for (const size_t piece_size : {std::string_view::npos, size_t{1}, size_t{7}}) {
      CAPTURE(piece_size);
      const Reading reading = Read(c.answer, piece_size);
      CHECK(reading.before_hang_up == c.before_hang_up);
      CHECK(reading.state == c.state);
      CHECK(reading.body == c.body);
    }
  }
}

TEST_CASE("an answer cut anywhere before its end is cut short") {
  constexpr std::string_view kLength = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
  for (const std::string_view answer : {kChunked, kLength}) {
    // Takes each proper prefix, from the empty one to the answer less its last byte. For the
    // chunked answer that includes stops after the last chunk, inside the trailer, where the body
    // is already whole.
    for (size_t size = 0; size < answer.size(); ++size) {
      CAPTURE(answer.substr(0, size));
      const Reading reading = Read(answer.substr(0, size));
      CHECK(reading.state == State::kCutShort);
      CHECK(
          std::string_view(answer == kChunked ? kChunkedBody : "hello").starts_with(reading.body));
    }
    CHECK(Read(answer).before_hang_up == State::kComplete);
  }
}

TEST_CASE("the head gives the final status and the fields, folded lines joined") {
  HttpResponseReader reader;
  std::string body;
  reader.take("HTTP/1.1 100 Continue\r\nX: interim\r\n\r\nHTTP/1.1 401 Who?\r\n", body);
  // The 100 head is finished but only interim, and the 401 head still lacks its empty line.
  CHECK(!reader.hasHead());
  reader.take(
      "WWW-Authenticate: Basic\r\n realm=\"a\"\r\nSet-Cookie: a=1\r\nset-cookie:b=2 \r\n\r\n",
      body);
  REQUIRE(reader.hasHead());
  CHECK(reader.head().status == 401);
  // The interim field is gone. In the checks below names match in any case, a folded line joins
  // with one space, and repeated fields keep their order with the blanks trimmed.
  CHECK(reader.head().values("X").empty());
  CHECK(reader.head().values("www-authenticate") ==
        std::vector<std::string_view>{"Basic realm=\"a\""});
  CHECK(reader.head().values("Set-Cookie") == std::vector<std::string_view>{"a=1", "b=2"});
}

TEST_CASE("a head that never ends is refused once it is larger than any honest one") {
  HttpResponseReader reader;
  std::string body;
  reader.take("HTTP/1.1 200 OK\r\n", body);
  const std::string field = "X: " + std::string(1000, 'x') + "\r\n";
  // Each field is 1005 bytes, and the loop stops only when the fields alone exceed the limit.
  for (size_t size = 0; size <= HttpResponseReader::kMaxHeadSize; size += field.size()) {
    reader.take(field, body);
  }
  CHECK(reader.state() == State::kMalformed);

  // A line without an end must count towards the limit while it is still being gathered.
  HttpResponseReader endless_line;
  endless_line.take("HTTP/1.1 200 OK\r\nX: ", body);
  endless_line.take(std::string(HttpResponseReader::kMaxHeadSize, 'x'), body);
  CHECK(endless_line.state() == State::kMalformed);
}

}  // namespace
}  // namespace tolvex
