#include "net/tcp_transport.h"

#include <algorithm>

#include "framework/sockets.h"
#include "framework/system_error.h"

namespace tolvex {
namespace {

class TcpTransport : public Transport {
 public:
  explicit TcpTransport(UniqueSocket socket) : socket_(std::move(socket)) {}

  size_t send(std::string_view bytes) override {
    return countOf(::send(socket_.get(), bytes.data(), bytes.size(), 0));
  }

  size_t receive(std::span<char> buffer) override {
    return countOf(recv(socket_.get(), buffer.data(), buffer.size(), 0));
  }

  std::string failureText() const override { return SystemErrorText(error_); }
  bool timedOut() const override { return error_ == WSAETIMEDOUT; }

 private:
  // The end of the stream sets no error, and the text for none speaks of success.
  size_t countOf(int result) {
    error_ = result == 0 ? WSAECONNRESET : WSAGetLastError();
    return std::max(result, 0);
  }

  UniqueSocket socket_;
  int error_ = 0;
};

}  // namespace

std::unique_ptr<Transport> ConnectTcp(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout) {
  const auto address = SocketAddress::Resolve(host, port);
  return address ? ConnectTcp(*address, timeout) : nullptr;
}

std::unique_ptr<Transport> ConnectTcp(const SocketAddress& address,
                                      std::chrono::milliseconds timeout) {
  UniqueSocket stream(socket(AF_INET, SOCK_STREAM, 0));
  if (!stream) return nullptr;
  for (const int option : {SO_SNDTIMEO, SO_RCVTIMEO}) {
    SetSocketOption(stream.get(), SOL_SOCKET, option, timeout.count());
  }
  if (connect(stream.get(), address.get(), SocketAddress::kSize) != 0) return nullptr;
  return std::make_unique<TcpTransport>(std::move(stream));
}

std::string LocalHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name) == 0) return name;
  return SocketAddress::Resolve("localhost", 0).value_or(SocketAddress()).dotted();
}

}  // namespace tolvex
