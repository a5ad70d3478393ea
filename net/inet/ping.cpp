#include "net/inet/ping.h"

#include "base/format.h"
#include "framework/sockets.h"

namespace tolvex {
namespace {

class RawSocketChannel : public EchoChannel {
 public:
  RawSocketChannel(UniqueSocket socket, SocketAddress host)
      : socket_(std::move(socket)), host_(host) {
    SetSocketOption(socket_.get(), SOL_SOCKET, SO_SNDTIMEO, kEchoTimeoutMs);
  }

  uint32_t milliseconds() override { return GetTickCount(); }

  bool send(ByteSpan request) override {
    return sendto(socket_.get(), AsText(request).data(), request.size(), 0, host_.get(),
                  SocketAddress::kSize) != SOCKET_ERROR;
  }

  std::optional<Bytes> receive(uint32_t timeout_ms) override {
    SetSocketOption(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, timeout_ms);
    char packet[1024];
    const int size = recvfrom(socket_.get(), packet, sizeof packet, 0, nullptr, nullptr);
    if (size != SOCKET_ERROR) return Bytes(packet, packet + size);
    // A packet too large for the buffer is somebody else's, and no reason to stop waiting.
    const int error = WSAGetLastError();
    if (error == WSAETIMEDOUT || error == WSAEMSGSIZE) return Bytes();
    return std::nullopt;
  }

 private:
  UniqueSocket socket_;
  SocketAddress host_;
};

}  // namespace

int PingHost(const std::string& host, int count, const PingReporter& report) {
  const auto fail = [&report](std::string_view reason) {
    report(PingEvent::kFailure, 0, reason);
    return 0;
  };
  const protoent* icmp = getprotobyname("icmp");
  if (!icmp) return fail("getprotobyname error");
  UniqueSocket raw(socket(AF_INET, SOCK_RAW, icmp->p_proto));
  if (!raw) return fail("socket error");
  const auto address = SocketAddress::Resolve(host, 0);
  if (!address) return fail("Unkown host " + host);

  report(PingEvent::kBanner, 0,
         Format("Pinging %s [%s]: with %d bytes of data:\n\n", host.c_str(),
                address->dotted().c_str(), kEchoDataSize));
  RawSocketChannel channel(std::move(raw), *address);
  return ExchangeEchoes(channel, LOWORD(GetCurrentProcessId()), count, report);
}

}  // namespace tolvex
