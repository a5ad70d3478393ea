// The transport over a blocking TCP socket.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "net/transport.h"

namespace tolvex {

class SocketAddress;

// Null when the host is unknown or does not accept. The time-out holds for each send and receive.
std::unique_ptr<Transport> ConnectTcp(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout);
std::unique_ptr<Transport> ConnectTcp(const SocketAddress& address,
                                      std::chrono::milliseconds timeout);

// The machine's name, or failing that its loopback address.
std::string LocalHostName();

}  // namespace tolvex
