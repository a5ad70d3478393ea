#include "framework/sockets.h"

#include <cstring>

namespace tolvex {

UniqueSocket::~UniqueSocket() {
  if (handle_ == INVALID_SOCKET) return;
  const int error = WSAGetLastError();
  closesocket(handle_);
  WSASetLastError(error);
}

SocketAddress::SocketAddress(uint32_t network_order_address, uint16_t port) {
  address_.sin_addr.s_addr = network_order_address;
  address_.sin_port = htons(port);
}

std::optional<SocketAddress> SocketAddress::Resolve(const std::string& host, uint16_t port) {
  uint32_t address = inet_addr(host.c_str());
  if (address == INADDR_NONE) {
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry || !entry->h_addr_list[0]) return std::nullopt;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  }
  return SocketAddress(address, port);
}

bool SetSocketOption(SOCKET socket, int level, int option, int32_t value) {
  const auto* bytes = reinterpret_cast<const char*>(&value);
  return setsockopt(socket, level, option, bytes, sizeof value) != SOCKET_ERROR;
}

}  // namespace tolvex
