#include "framework/async_socket.h"

#include <utility>

namespace tolvex {

bool CSocketWnd::Add(SOCKET handle, CAsyncSocket& socket) {
  if (!GetSafeHwnd() && !CreateEx(0, RegisterWindowClass(), "", WS_POPUP, {}, nullptr)) {
    return false;
  }
  sockets_[handle] = &socket;
  return true;
}

// Events of the closed socket may still be queued, and the next socket may get the same handle.
// So the handle is deaf until a marker has come through the queue behind those events.
void CSocketWnd::Remove(SOCKET closed) {
  sockets_.erase(closed);
  held_.erase(closed);
  if (PostMessageA(GetSafeHwnd(), kSocketGone, closed, 0)) deaf_handles_.insert(closed);
}

const MessageMap* CSocketWnd::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CSocketWnd::OnSocketEvent>(kSocketEvent),
      MapMessage<&CSocketWnd::OnSocketGone>(kSocketGone),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

// A handler that waits in a modal loop, such as a message box, lets the loop dispatch the socket's
// next events. Those wait until it returns, so that one socket's handlers run one after another
// and in order. The handler may close the socket or delete its object: the next event is looked
// up by the handle again, and closing drops those held.
void CSocketWnd::OnSocketEvent(const Message& message) {
  const SOCKET handle = message.wparam;
  if (!sockets_.contains(handle) || deaf_handles_.contains(handle)) return;
  const auto [held, is_idle] = held_.try_emplace(handle);
  held->second.emplace_back(WSAGETSELECTEVENT(message.lparam), WSAGETSELECTERROR(message.lparam));
  if (!is_idle) return;
  while (true) {
    const auto next = held_.find(handle);
    if (next == held_.end()) return;
    if (next->second.empty()) {
      held_.erase(next);
      return;
    }
    const auto [event, error] = next->second.front();
    next->second.pop_front();
    const auto socket = sockets_.find(handle);
    if (socket != sockets_.end()) socket->second->Notify(event, error);
  }
}

void CSocketWnd::OnSocketGone(const Message& message) {
  const auto found = deaf_handles_.find(message.wparam);
  if (found != deaf_handles_.end()) deaf_handles_.erase(found);
}

namespace {

std::optional<SocketAddress> ResolveOrFail(const std::string& host, uint16_t port) {
  const auto address = SocketAddress::Resolve(host, port);
  if (!address) WSASetLastError(WSAEINVAL);
  return address;
}

std::optional<SocketAddress> QueryName(decltype(getsockname)* query, SOCKET socket) {
  SocketAddress address;
  int size = SocketAddress::kSize;
  if (query(socket, address.get(), &size) == SOCKET_ERROR) return std::nullopt;
  return address;
}

}  // namespace

bool CAsyncSocket::Create(uint16_t port, int type, long events,
                          const std::optional<std::string>& address) {
  Close();
  if (Attach(UniqueSocket(socket(AF_INET, type, 0))) && AsyncSelect(events) &&
      Bind(port, address)) {
    return true;
  }
  const int error = WSAGetLastError();
  Close();
  WSASetLastError(error);
  return false;
}

void CAsyncSocket::Close() {
  if (!socket_) return;
  const SOCKET closed = socket_.get();
  socket_ = UniqueSocket();
  events_.Remove(closed);
}

bool CAsyncSocket::Bind(uint16_t port, const std::optional<std::string>& address) {
  const uint32_t local = address ? inet_addr(address->c_str()) : INADDR_ANY;
  if (local == INADDR_NONE) {
    WSASetLastError(WSAEINVAL);
    return false;
  }
  return bind(socket_.get(), SocketAddress(local, port).get(), SocketAddress::kSize) == 0;
}

bool CAsyncSocket::AsyncSelect(long events) {
  const HWND window = events_.GetSafeHwnd();
  return WSAAsyncSelect(socket_.get(), window, CSocketWnd::kSocketEvent, events) == 0;
}

bool CAsyncSocket::Connect(const std::string& host, uint16_t port) {
  const auto address = ResolveOrFail(host, port);
  return address && connect(socket_.get(), address->get(), SocketAddress::kSize) == 0;
}

bool CAsyncSocket::Listen(int backlog) {
  return listen(socket_.get(), backlog) == 0;
}

bool CAsyncSocket::Accept(CAsyncSocket& accepted) {
  accepted.Close();
  if (&accepted.events_ != &events_) {
    WSASetLastError(WSAEINVAL);
    return false;
  }
  return accepted.Attach(UniqueSocket(accept(socket_.get(), nullptr, nullptr)));
}

bool CAsyncSocket::ShutDown(int how) {
  return shutdown(socket_.get(), how) == 0;
}

int CAsyncSocket::Receive(std::span<uint8_t> buffer, int flags) {
  return recv(socket_.get(), reinterpret_cast<char*>(buffer.data()), buffer.size(), flags);
}

int CAsyncSocket::ReceiveFrom(std::span<uint8_t> buffer, SocketAddress& source, int flags) {
  int size = SocketAddress::kSize;
  return recvfrom(socket_.get(), reinterpret_cast<char*>(buffer.data()), buffer.size(), flags,
                  source.get(), &size);
}

int CAsyncSocket::Send(ByteSpan bytes, int flags) {
  return send(socket_.get(), AsText(bytes).data(), bytes.size(), flags);
}

int CAsyncSocket::SendTo(ByteSpan bytes, uint16_t port, const std::optional<std::string>& host,
                         int flags) {
  const auto address = host ? ResolveOrFail(*host, port) : SocketAddress(INADDR_BROADCAST, port);
  if (!address) return SOCKET_ERROR;
  return sendto(socket_.get(), AsText(bytes).data(), bytes.size(), flags, address->get(),
                SocketAddress::kSize);
}

std::optional<SocketAddress> CAsyncSocket::GetPeerName() const {
  return QueryName(getpeername, socket_.get());
}

std::optional<SocketAddress> CAsyncSocket::GetSockName() const {
  return QueryName(getsockname, socket_.get());
}

std::optional<int32_t> CAsyncSocket::GetSockOpt(int option, int level) const {
  int32_t value = 0;
  int size = sizeof value;
  if (getsockopt(socket_.get(), level, option, reinterpret_cast<char*>(&value), &size) != 0) {
    return std::nullopt;
  }
  return value;
}

bool CAsyncSocket::SetSockOpt(int option, int32_t value, int level) {
  return SetSocketOption(socket_.get(), level, option, value);
}

bool CAsyncSocket::IOCtl(long command, u_long& argument) {
  return ioctlsocket(socket_.get(), command, &argument) == 0;
}

bool CAsyncSocket::Attach(UniqueSocket socket) {
  if (!socket || !events_.Add(socket.get(), *this)) return false;
  socket_ = std::move(socket);
  return true;
}

void CAsyncSocket::Notify(int event, int error) {
  switch (event) {
    case FD_READ:
      return OnReceive(error);
    case FD_WRITE:
      return OnSend(error);
    case FD_OOB:
      return OnOutOfBandData(error);
    case FD_ACCEPT:
      return OnAccept(error);
    case FD_CONNECT:
      return OnConnect(error);
    case FD_CLOSE:
      return OnClose(error);
  }
}

}  // namespace tolvex
