#include "net/inet/http_response.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/ascii.h"
#include "net/inet/download_url.h"

namespace tolvex {
namespace {

constexpr std::string_view kStatusLinePrefix = "HTTP/1.";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Letters, digits and the marks that RFC 9110 allows in a token.
bool IsTokenCharacter(char c) {
  constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         kMarks.find(c) != std::string_view::npos;
}

// The pieces of a list between commas, trimmed, empty ones left out (RFC 9110, 5.6.1).
std::vector<std::string_view> ListItems(const std::vector<std::string_view>& values) {
  std::vector<std::string_view> items;
  for (const std::string_view value : values) {
    for (const std::string_view piece : SplitAtAny(value, ",")) {
      if (const std::string_view item = TrimmedBlanks(piece); !item.empty()) items.push_back(item);
    }
  }
  return items;
}

// Nothing for text that is not a decimal number that fits.
std::optional<uint64_t> DecimalNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t number = 0;
  for (const char c : digits) {
    const uint64_t digit = c - '0';
    if (!IsDigit(c) || number > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
      return std::nullopt;
    }
    number = number * 10 + digit;
  }
  return number;
}

}  // namespace

std::vector<std::string_view> HttpHead::values(std::string_view name) const {
  std::vector<std::string_view> found;
  for (const auto& [field, value] : fields) {
    if (EqualsIgnoringCase(field, name)) found.push_back(value);
  }
  return found;
}

void HttpResponseReader::take(std::string_view bytes, std::string& body) {
  while (!bytes.empty() && state_ == State::kReading) {
    if (stage_ == Stage::kUntilClose) {
      body.append(bytes);
      return;
    }
    if (stage_ == Stage::kLength || stage_ == Stage::kChunkData) {
      const size_t count = static_cast<size_t>(std::min<uint64_t>(remaining_, bytes.size()));
      body.append(bytes.substr(0, count));
      bytes.remove_prefix(count);
      head_size_ = 0;
      remaining_ -= count;
      if (remaining_ > 0) return;
      if (stage_ == Stage::kChunkData) {
        stage_ = Stage::kChunkEnd;
      } else {
        stage_ = Stage::kDone;
        state_ = State::kComplete;
      }
      continue;
    }
    // The lines between pieces of the body are bounded all together, so that a peer cannot make
    // the reader hold more than that however it sends them.
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    head_size_ += piece.size() + 1;
    if (head_size_ > kMaxHeadSize) return fail(State::kMalformed);
    line_.append(piece);
    // Garbage is known for what it is without waiting for a line break that may never come.
    const std::string_view start = std::string_view(line_).substr(0, kStatusLinePrefix.size());
    if (stage_ == Stage::kStatusLine && !kStatusLinePrefix.starts_with(start)) {
      return fail(State::kMalformed);
    }
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
    std::string_view line = line_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!takeLine(line)) return fail(State::kMalformed);
    line_.clear();
  }
}

void HttpResponseReader::hangUp() {
  if (state_ != State::kReading) return;
  if (stage_ == Stage::kUntilClose) {
    stage_ = Stage::kDone;
    state_ = State::kComplete;
    return;
  }
  fail(State::kCutShort);
}

bool HttpResponseReader::takeLine(std::string_view line) {
  switch (stage_) {
    case Stage::kStatusLine:
      return takeStatusLine(line);
    case Stage::kHead:
      if (line.empty()) return startBody();
      if (line.front() == ' ' || line.front() == '\t') {  // the continuation of a folded field
        if (head_.fields.empty()) return false;
        std::string& value = head_.fields.back().second;
        const std::string_view more = TrimmedBlanks(line);
        if (!value.empty() && !more.empty()) value += ' ';
        value += more;
        return true;
      }
      return takeField(line);
    case Stage::kChunkSize:
      return takeChunkSize(line);
    case Stage::kChunkEnd:
      stage_ = Stage::kChunkSize;
      return line.empty();
    case Stage::kTrailers:
      if (line.empty()) {
        stage_ = Stage::kDone;
        state_ = State::kComplete;
      }
      return true;
    default:
      return false;
  }
}

// HTTP/1.x, a blank, and a status of three digits, then the reason when there is one.
bool HttpResponseReader::takeStatusLine(std::string_view line) {
  if (line.size() < kStatusLinePrefix.size() + 5 || !line.starts_with(kStatusLinePrefix) ||
      !IsDigit(line[kStatusLinePrefix.size()]) || line[kStatusLinePrefix.size() + 1] != ' ') {
    return false;
  }
  const std::string_view status = line.substr(kStatusLinePrefix.size() + 2, 3);
  const std::string_view rest = line.substr(kStatusLinePrefix.size() + 5);
  if (!std::ranges::all_of(status, IsDigit) || status[0] == '0' ||
      (!rest.empty() && rest[0] != ' ')) {
    return false;
  }
  head_ = HttpHead{.status = static_cast<unsigned>(*DecimalNumber(status))};
  stage_ = Stage::kHead;
  return true;
}

bool HttpResponseReader::takeField(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  // Blanks before the colon are no part of the name (RFC 9112, 5.1).
  const std::string_view name = TrimmedBlanks(line.substr(0, colon));
  if (name.empty() || !std::ranges::all_of(name, IsTokenCharacter)) return false;
  head_.fields.emplace_back(name, TrimmedBlanks(line.substr(colon + 1)));
  return true;
}

// How the body is framed (RFC 9112, 6.3): a chunked coding last, else Content-Length, else the
// end of the connection. Lengths that disagree leave no way to know where the answer ends.
bool HttpResponseReader::startBody() {
  if (head_.status < 200) {  // an interim answer, before the real one
    stage_ = Stage::kStatusLine;
    return true;
  }
  has_head_ = true;
  head_size_ = 0;
  stage_ = Stage::kDone;
  if (HasNoBody(head_.status)) {
    state_ = State::kComplete;
    return true;
  }
  if (const auto codings = ListItems(head_.values("Transfer-Encoding")); !codings.empty()) {
    stage_ = EqualsIgnoringCase(codings.back(), "chunked") ? Stage::kChunkSize : Stage::kUntilClose;
    return true;
  }
  const auto lengths = ListItems(head_.values("Content-Length"));
  if (lengths.empty()) {
    stage_ = Stage::kUntilClose;
    return true;
  }
  const auto length = DecimalNumber(lengths.front());
  const auto differs = [&](std::string_view other) { return DecimalNumber(other) != length; };
  if (!length || std::ranges::any_of(lengths, differs)) return false;
  remaining_ = *length;
  if (remaining_ == 0) {
    state_ = State::kComplete;
  } else {
    stage_ = Stage::kLength;
  }
  return true;
}

// Hexadecimal digits, then blanks and extensions after a ';', which are ignored.
bool HttpResponseReader::takeChunkSize(std::string_view line) {
  const size_t digits = std::min(line.find_first_not_of("0123456789abcdefABCDEF"), line.size());
  if (digits == 0) return false;
  uint64_t size = 0;
  for (const char c : line.substr(0, digits)) {
    if (size > std::numeric_limits<uint64_t>::max() >> 4) return false;
    size = size << 4 | static_cast<uint64_t>(DigitValue(c));
  }
  const std::string_view rest = TrimmedBlanks(line.substr(digits));
  if (!rest.empty() && rest[0] != ';') return false;
  remaining_ = size;
  stage_ = size == 0 ? Stage::kTrailers : Stage::kChunkData;
  return true;
}

void HttpResponseReader::fail(State state) {
  state_ = state;
  stage_ = Stage::kDone;
  line_.clear();
}

}  // namespace tolvex
