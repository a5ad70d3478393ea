// CAsyncSocket: a non-blocking IPv4 socket whose events arrive through the message loop.
//
// A call that fails leaves its reason in WSAGetLastError(). No event of a socket is delivered after
// it was closed, and a handler may close or even delete its object. A socket's events come one at a
// time: while its handler runs, even in a modal loop, the next wait until it has returned.
//
// The events of a socket come through the window that it is made with, a CSocketWnd, which must
// outlive it.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "base/bytes.h"
#include "framework/sockets.h"
#include "framework/window.h"

namespace tolvex {

class CAsyncSocket;

// The hidden window to which the system posts the events of a group of sockets. It is made with
// the first of them.
class CSocketWnd : public CWnd {
 public:
  static constexpr UINT kSocketEvent = WM_USER;

  bool Add(SOCKET handle, CAsyncSocket& socket);
  void Remove(SOCKET closed);

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  static constexpr UINT kSocketGone = WM_USER + 1;

  void OnSocketEvent(const Message& message);
  void OnSocketGone(const Message& message);

  std::map<SOCKET, CAsyncSocket*> sockets_;
  std::multiset<SOCKET> deaf_handles_;
  // The events of each socket whose handler runs, which are delivered after it returns.
  std::map<SOCKET, std::deque<std::pair<int, int>>> held_;
};

class CAsyncSocket {
 public:
  static constexpr long kAllEvents =
      FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

  explicit CAsyncSocket(CSocketWnd& events) : events_(events) {}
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
  // The accepted socket has the same events selected as this one, and must have the same window.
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

  CSocketWnd& events_;
  UniqueSocket socket_;
};

}  // namespace tolvex
