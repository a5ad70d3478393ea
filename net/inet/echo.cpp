#include "net/inet/echo.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "net/inet/ipv4_address.h"

namespace tolvex {
namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kEchoRequest = 8;
constexpr size_t kChecksumOffset = 2;

constexpr size_t kTimeToLiveOffset = 8;
constexpr size_t kSourceOffset = 12;
constexpr size_t kIpHeaderSize = 20;

// RFC 1071, for an even number of bytes.
uint16_t InternetChecksum(ByteSpan bytes) {
  uint32_t sum = 0;
  for (ByteReader reader(bytes); !reader.atEnd();) sum += reader.bigEndian<uint16_t>();
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// The host echoes everything after the checksum unread, so its byte order is ours to choose.
Bytes MakeEchoRequest(uint16_t identifier, uint16_t sequence, uint32_t send_time) {
  Bytes request = {kEchoRequest, 0, 0, 0};
  AppendLittleEndian(request, identifier);
  AppendLittleEndian(request, sequence);
  AppendLittleEndian(request, send_time);
  for (int i = 0; i < kEchoDataSize; ++i) request.push_back(static_cast<uint8_t>(' ' + i));
  const uint16_t checksum = InternetChecksum(request);
  request[kChecksumOffset] = checksum >> 8;
  request[kChecksumOffset + 1] = checksum & 0xFF;
  return request;
}

struct EchoReply {
  int time_to_live;
  Ipv4Address source;
  unsigned sequence;
  uint32_t send_time;
};

std::optional<EchoReply> ParseEchoReply(ByteSpan packet, uint16_t identifier) {
  ByteReader reader(packet);
  EchoReply reply;
  reader.seek(kTimeToLiveOffset);
  reply.time_to_live = reader.u8();
  reader.seek(kSourceOffset);
  reply.source = ReadIpv4Address(reader);
  reader.seek(kIpHeaderSize);
  if (reader.u8() != kEchoReply) return std::nullopt;
  reader.skip(3);  // code and checksum
  if (reader.u16() != identifier) return std::nullopt;
  reply.sequence = reader.u16();
  reply.send_time = reader.u32();
  if (!reader.ok()) return std::nullopt;
  return reply;
}

// A raw socket gets every ICMP packet of the machine, so the second counts across all of them.
bool AwaitReply(EchoChannel& channel, uint16_t identifier, const PingReporter& report) {
  const uint32_t start = channel.milliseconds();
  for (uint32_t waited = 0; waited < kEchoTimeoutMs; waited = channel.milliseconds() - start) {
    const auto packet = channel.receive(kEchoTimeoutMs - waited);
    if (!packet) return false;
    const auto reply = ParseEchoReply(*packet, identifier);
    if (!reply) continue;
    const int round_trip = static_cast<int>(channel.milliseconds() - reply->send_time);
    report(PingEvent::kReply, round_trip,
           Format("Reply from %s: bytes=%d time=%dms TTL=%d icmp_seq=%u",
                  DottedText(reply->source).c_str(), kEchoDataSize, round_trip, reply->time_to_live,
                  reply->sequence));
    return true;
  }
  report(PingEvent::kTimedOut, kEchoTimeoutMs, "Request timed out");
  return false;
}

}  // namespace

int ExchangeEchoes(EchoChannel& channel, uint16_t identifier, int count,
                   const PingReporter& report) {
  int replies = 0;
  for (int i = 0; i < count; ++i) {
    const auto sequence = static_cast<uint16_t>(i);
    if (!channel.send(MakeEchoRequest(identifier, sequence, channel.milliseconds()))) {
      report(PingEvent::kUnreachable, 0, "Destination host unreachable");
    }
    if (AwaitReply(channel, identifier, report)) ++replies;
  }
  return replies;
}

}  // namespace tolvex
