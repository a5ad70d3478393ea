// What every user of Windows Sockets needs: an owning handle, and IPv4 addresses from names.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tolvex {

class UniqueSocket {
 public:
  explicit UniqueSocket(SOCKET handle = INVALID_SOCKET) : handle_(handle) {}
  UniqueSocket(UniqueSocket&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_SOCKET)) {}
  UniqueSocket& operator=(UniqueSocket other) {
    std::swap(handle_, other.handle_);
    return *this;
  }
  // Leaves the thread's last error alone: it often says why the socket is given up.
  ~UniqueSocket();

  explicit operator bool() const { return handle_ != INVALID_SOCKET; }
  SOCKET get() const { return handle_; }

 private:
  SOCKET handle_;
};

// An address and a port, in the form that the system's calls take.
class SocketAddress {
 public:
  SocketAddress() = default;
  SocketAddress(uint32_t network_order_address, uint16_t port);

  // From a dotted address or a host name. Looking a name up blocks.
  static std::optional<SocketAddress> Resolve(const std::string& host, uint16_t port);

  std::string dotted() const { return inet_ntoa(address_.sin_addr); }
  uint16_t port() const { return ntohs(address_.sin_port); }

  static constexpr int kSize = sizeof(sockaddr_in);
  sockaddr* get() { return reinterpret_cast<sockaddr*>(&address_); }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }

 private:
  sockaddr_in address_ = {.sin_family = AF_INET};
};

// For the options whose value has four bytes.
bool SetSocketOption(SOCKET socket, int level, int option, int32_t value);

}  // namespace tolvex
