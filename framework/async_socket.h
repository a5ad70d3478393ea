// CAsyncSocket: a non-blocking IPv4 socket whose events arrive through the message loop.
//
// A call that fails leaves its reason in WSAGetLastError(). No event of a socket is delivered after
// it was closed, and a handler may close or even delete its object. A socket's events come one at a
// time: while its handler runs, even in a modal loop, the next wait until it has returned.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/bytes.h"
#include "framework/sockets.h"

namespace tolvex {

class CAsyncSocket {
 public:
  static constexpr long kAllEvents =
      FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

  CAsyncSocket() = default;
  CAsyncSocket(const CAsyncSocket&) = delete;
  CAsyncSocket& operator=(const CAsyncSocket&) = delete;
  virtual ~CAsyncSocket() { Close(); }

  // Closes the socket there was, makes a new one, selects its events and binds it.
  bool Create(uint16_t port, int type, long events, const std::optional<std::string>& address);
  void Close();

  // The address is dotted, and without one the socket is bound to every interface.
  bool Bind(uint16_t port, const std::optional<std::string>& address);
  bool AsyncSelect(long events);

  // Usually fails with WSAEWOULDBLOCK, and OnConnect then tells the outcome.
  bool Connect(const std::string& host, uint16_t port);
  bool Listen(int backlog);
  // The accepted socket has the same events selected as this one.
  bool Accept(CAsyncSocket& accepted);
  bool ShutDown(int how);

  // These give the count of bytes, or SOCKET_ERROR. Without a host a datagram is broadcast.
  int Receive(std::span<uint8_t> buffer, int flags);
  int ReceiveFrom(std::span<uint8_t> buffer, SocketAddress& source, int flags);
  int Send(ByteSpan bytes, int flags);
  int SendTo(ByteSpan bytes, uint16_t port, const std::optional<std::string>& host, int flags);

  std::optional<SocketAddress> GetPeerName() const;
  std::optional<SocketAddress> GetSockName() const;

  std::optional<int32_t> GetSockOpt(int option, int level) const;
  bool SetSockOpt(int option, int32_t value, int level);
  bool IOCtl(long command, u_long& argument);

 protected:
  // Each gets 0 or the error that came with the event.
  virtual void OnReceive(int /*error*/) {}
  virtual void OnSend(int /*error*/) {}
  virtual void OnOutOfBandData(int /*error*/) {}
  virtual void OnAccept(int /*error*/) {}
  virtual void OnConnect(int /*error*/) {}
  virtual void OnClose(int /*error*/) {}

 private:
  friend class CSocketWnd;

  bool Attach(UniqueSocket socket);
  void Notify(int event, int error);

  UniqueSocket socket_;
};

}  // namespace tolvex
