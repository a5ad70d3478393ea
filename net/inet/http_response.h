// Reading an HTTP/1.1 response (RFC 9112) from bytes as they arrive, however the network splits
// them.
//
// The reader knows where the answer ends, so a peer that hangs up early is told from one that has
// said everything: an answer is complete only when its framing says so, or, where nothing frames
// the body, when the peer hangs up after the headers. Lines may end in LF alone, as some servers
// send them. Interim answers (1xx) are passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvex {

struct HttpHead {
  unsigned status = 0;
  // Names as sent, values with folded lines joined and outer blanks trimmed, in the order sent.
  std::vector<std::pair<std::string, std::string>> fields;

  // Every value of the field, whatever the name's case.
  std::vector<std::string_view> values(std::string_view name) const;
};

class HttpResponseReader {
 public:
  enum class State {
    kReading,
    kComplete,
    kCutShort,   // the peer hung up before the end that the answer announced
    kMalformed,  // no HTTP answer, or one whose length cannot be known
  };

  // Far more than the headers of any honest answer.
  static constexpr size_t kMaxHeadSize = 1 << 20;

  // The body's bytes among them are appended to `body`. Bytes after the end are ignored.
  void take(std::string_view bytes, std::string& body);

  // The peer hung up, or will send nothing more.
  void hangUp();

  State state() const { return state_; }
  // Once true, head() holds the final answer's status and fields.
  bool hasHead() const { return has_head_; }
  const HttpHead& head() const { return head_; }

 private:
  enum class Stage {
    kStatusLine,
    kHead,
    kLength,      // the rest of a body of known length
    kUntilClose,  // a body that only the end of the connection ends
    kChunkSize,
    kChunkData,
    kChunkEnd,  // the line break after a chunk's data
    kTrailers,
    kDone,
  };

  // Each gives false once the answer is known to be malformed.
  bool takeLine(std::string_view line);
  bool takeStatusLine(std::string_view line);
  bool takeField(std::string_view line);
  bool startBody();
  bool takeChunkSize(std::string_view line);

  void fail(State state);

  State state_ = State::kReading;
  Stage stage_ = Stage::kStatusLine;
  HttpHead head_;
  bool has_head_ = false;
  std::string line_;        // an unfinished line
  size_t head_size_ = 0;    // of the lines of the head, or of the trailers, taken so far
  uint64_t remaining_ = 0;  // of the body, or of the chunk
};

}  // namespace tolvex
