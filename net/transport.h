// A blocking, two-way stream of bytes. Protocols are written against this and know no sockets.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tolvex {

class Transport {
 public:
  virtual ~Transport() = default;

  // Both wait until some bytes have moved and give their count: 0 after an error, a time-out or the
  // end of the stream.
  virtual size_t send(std::string_view bytes) = 0;
  virtual size_t receive(std::span<char> buffer) = 0;

  // Why the last call gave 0, in the system's words.
  virtual std::string failureText() const = 0;
  // Whether it gave 0 because the peer was silent for longer than the time allowed.
  virtual bool timedOut() const = 0;
};

inline bool SendAll(Transport& transport, std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t sent = transport.send(bytes);
    if (sent == 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

}  // namespace tolvex
