// A server that says what it was told to say, in pieces of a chosen size, and remembers what it
// heard.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "net/mail/mail_connection.h"
#include "net/transport.h"

namespace tolvex {

struct ScriptedPeer {
  std::string says;
  size_t piece_size = 4096;
  // What comes before arrives in time, the next receive times out, and the rest comes later.
  size_t silent_at = std::string::npos;

  std::string heard;
  std::vector<std::string> reports;  // each the event's number, a space and the text

  MailConnection connect();
  MailReporter reporter() {
    return [this](MailEvent event, std::string_view text) {
      reports.push_back(std::to_string(static_cast<int>(event)) + ' ' + std::string(text));
      return true;
    };
  }
};

// The peer hangs up when it has nothing more to say.
class ScriptedTransport : public Transport {
 public:
  explicit ScriptedTransport(ScriptedPeer& peer) : peer_(peer) {}

  size_t send(std::string_view bytes) override {
    bytes = bytes.substr(0, peer_.piece_size);
    peer_.heard += bytes;
    return bytes.size();
  }

  size_t receive(std::span<char> buffer) override {
    size_t size = std::min(buffer.size(), peer_.piece_size);
    if (!has_been_silent_ && said_ < peer_.silent_at)
      size = std::min(size, peer_.silent_at - said_);
    is_silent_ = said_ == peer_.silent_at && !std::exchange(has_been_silent_, true);
    if (is_silent_) return 0;
    const size_t count = peer_.says.copy(buffer.data(), size, said_);
    said_ += count;
    return count;
  }

  std::string failureText() const override { return "hung up"; }
  bool timedOut() const override { return is_silent_; }

 private:
  ScriptedPeer& peer_;
  size_t said_ = 0;
  bool has_been_silent_ = false;
  bool is_silent_ = false;
};

inline MailConnection ScriptedPeer::connect() {
  return MailConnection(std::make_unique<ScriptedTransport>(*this));
}

inline std::string Repeated(std::string_view text, size_t count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

}  // namespace tolvex
