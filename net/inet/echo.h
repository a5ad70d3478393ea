// The exchange of ICMP echoes behind ping (RFC 792), apart from the raw socket that carries it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "base/bytes.h"

namespace tolvex {

inline constexpr int kEchoDataSize = 32;
inline constexpr uint32_t kEchoTimeoutMs = 1000;

// Scripts see these numbers.
enum class PingEvent { kTimedOut = 0, kUnreachable = 1, kFailure = 2, kBanner = 3, kReply = 4 };

using PingReporter = std::function<void(PingEvent event, int value, std::string_view text)>;

// The way to one host, and a clock.
class EchoChannel {
 public:
  virtual ~EchoChannel() = default;

  // Wraps around.
  virtual uint32_t milliseconds() = 0;

  virtual bool send(ByteSpan request) = 0;

  // The next ICMP packet from anywhere, with its IP header. It is empty when the time ran out, and
  // there is none after an error.
  virtual std::optional<Bytes> receive(uint32_t timeout_ms) = 0;
};

// Sends `count` requests, waits a second at most for the reply to each, and counts the replies.
int ExchangeEchoes(EchoChannel& channel, uint16_t identifier, int count,
                   const PingReporter& report);

}  // namespace tolvex
