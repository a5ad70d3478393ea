// Socket: a non-blocking socket whose events call handlers. Its data travels in StringStreams.
#include "base/byte_reader.h"
#include "engine/runtime/host_members.h"
#include "framework/async_socket.h"
#include "net/classes/net_classes.h"
#include "objects/system/streams/string_stream.h"

namespace tolvex {
namespace {

enum Event { kAccept, kClose, kConnect, kSend, kReceive, kOutOfBandData, kEventCount };

constexpr int kDefaultBacklog = 5;

// A script may ask for any size, but no socket has more than this waiting.
constexpr int64_t kMaxReceiveSize = 16 << 20;

// Each engine's sockets take their events through a window of its own, which ends after them.
struct SocketClassState : ClassState {
  CSocketWnd events;
};

class ScriptSocket : public HostInstance, public CAsyncSocket {
 public:
  explicit ScriptSocket(CSocketWnd& events) : CAsyncSocket(events) {}

  ScriptHandler handlers[kEventCount];

 private:
  void OnAccept(int error) override { fireSocketEvent(kAccept, error); }
  void OnClose(int error) override { fireSocketEvent(kClose, error); }
  void OnConnect(int error) override { fireSocketEvent(kConnect, error); }
  void OnSend(int error) override { fireSocketEvent(kSend, error); }
  void OnReceive(int error) override { fireSocketEvent(kReceive, error); }
  void OnOutOfBandData(int error) override { fireSocketEvent(kOutOfBandData, error); }

  void fireSocketEvent(Event event, int error) {
    handlers[event].call(scriptValue(), {Integer(error)});
  }
};

ScriptSocket& Self(const HostCall& call) {
  return call.self<ScriptSocket>();
}

int32_t IntegerOr(const HostCall& call, int index, int32_t otherwise = 0) {
  return call.int32(index).value_or(otherwise);
}

uint16_t PortArgument(const HostCall& call, int index) {
  return static_cast<uint16_t>(IntegerOr(call, index));
}

std::optional<std::string> LocalAddressArgument(const HostCall& call, int index) {
  return call.has(index) ? std::optional(call.toAnsi(index)) : std::nullopt;
}

std::optional<std::string> HostArgument(const HostCall& call, int index) {
  const auto host = call.ansi(index);
  return host && !host->empty() ? host : std::nullopt;
}

// The first two arguments of the methods that move data.
struct Transfer {
  explicit Transfer(const HostCall& call)
      : stream(StringStreamOfValue(call.arg(0))), size(call.integer(1).value_or(0)) {}

  explicit operator bool() const { return stream && size > 0; }

  // Both give what the socket call gave.
  int receive(auto receive_into) const {
    Bytes buffer(std::min(size, kMaxReceiveSize));
    const int count = receive_into(buffer);
    if (count > 0) stream->writeInAnyState(ByteSpan(buffer).first(count));
    return count;
  }

  // The read position moves past those bytes only that the socket took.
  int send(auto send_bytes) const {
    const int64_t position = stream->getPosition();
    if (position < 0) return 0;
    const ByteSpan bytes = ByteReader(stream->content().subspan(position)).bytesUpTo(size);
    const int count = bytes.empty() ? 0 : send_bytes(bytes);
    if (count > 0) stream->seekGet(position + count);
    return count;
  }

  MemoryStream* stream;
  int64_t size;
};

// Script values are made through calls that may set the thread's last error, which is also the
// WinSock error that the script reads in `error`. So a member that makes its result after a socket
// call failed puts that call's error back.
class KeepSocketError {
 public:
  KeepSocketError() : error_(WSAGetLastError()) {}
  KeepSocketError(const KeepSocketError&) = delete;
  KeepSocketError& operator=(const KeepSocketError&) = delete;
  ~KeepSocketError() { WSASetLastError(error_); }

 private:
  int error_;
};

ScriptValue NewEndpointValue(const HostCall& call, std::string_view address, uint16_t port) {
  const ScriptValue endpoint = NewObjectValue(call.ctx);
  SetProperty(call.ctx, endpoint.object, "address", call.string(address));
  SetProperty(call.ctx, endpoint.object, "port", Integer(port));
  return endpoint;
}

ScriptValue EndpointOrNull(const HostCall& call, const std::optional<SocketAddress>& address) {
  return address ? NewEndpointValue(call, address->dotted(), address->port()) : Null();
}

CSocketWnd& EventWindow(const HostCall& call) {
  return call.state<SocketClassState>().events;
}

ScriptValue Construct(HostCall& call) {
  return call.newInstance<ScriptSocket>(EventWindow(call));
}

ScriptValue Accept(HostCall& call) {
  auto accepted = std::make_unique<ScriptSocket>(EventWindow(call));
  if (!Self(call).Accept(*accepted)) return Undefined();
  return AdoptInstance(call.ctx, call.hostClass(), std::move(accepted));
}

ScriptValue AsyncSelect(HostCall& call) {
  const auto events = call.int32(0);
  return Boolean(!events || Self(call).AsyncSelect(*events));
}

ScriptValue Bind(HostCall& call) {
  return Boolean(Self(call).Bind(PortArgument(call, 0), LocalAddressArgument(call, 1)));
}

ScriptValue Close(HostCall& call) {
  Self(call).Close();
  return Undefined();
}

ScriptValue Connect(HostCall& call) {
  const auto host = HostArgument(call, 0);
  return Boolean(host && Self(call).Connect(*host, PortArgument(call, 1)));
}

ScriptValue Create(HostCall& call) {
  return Boolean(Self(call).Create(PortArgument(call, 0), IntegerOr(call, 1, SOCK_STREAM),
                                   IntegerOr(call, 2, CAsyncSocket::kAllEvents),
                                   LocalAddressArgument(call, 3)));
}

ScriptValue GetPeerName(HostCall& call) {
  return EndpointOrNull(call, Self(call).GetPeerName());
}

ScriptValue GetSockName(HostCall& call) {
  return EndpointOrNull(call, Self(call).GetSockName());
}

ScriptValue GetSockOpt(HostCall& call) {
  const auto value = Self(call).GetSockOpt(IntegerOr(call, 0), IntegerOr(call, 1, SOL_SOCKET));
  return Integer(value.value_or(0));
}

ScriptValue SetSockOpt(HostCall& call) {
  return Boolean(Self(call).SetSockOpt(IntegerOr(call, 0), IntegerOr(call, 1),
                                       IntegerOr(call, 2, SOL_SOCKET)));
}

ScriptValue Ioctl(HostCall& call) {
  u_long argument = IntegerOr(call, 1);
  Self(call).IOCtl(IntegerOr(call, 0), argument);
  return Integer(argument);
}

ScriptValue Listen(HostCall& call) {
  return Boolean(Self(call).Listen(IntegerOr(call, 0, kDefaultBacklog)));
}

ScriptValue Receive(HostCall& call) {
  const Transfer transfer(call);
  if (!transfer) return Integer(0);
  return Integer(
      transfer.receive([&](Bytes& into) { return Self(call).Receive(into, IntegerOr(call, 2)); }));
}

ScriptValue ReceiveFrom(HostCall& call) {
  const Transfer transfer(call);
  if (!transfer) return Null();
  SocketAddress source;
  const int length = transfer.receive(
      [&](Bytes& into) { return Self(call).ReceiveFrom(into, source, IntegerOr(call, 2)); });
  const KeepSocketError kept;
  const ScriptValue result =
      NewEndpointValue(call, length == SOCKET_ERROR ? "" : source.dotted(), source.port());
  SetProperty(call.ctx, result.object, "length", Integer(length));
  return result;
}

ScriptValue Send(HostCall& call) {
  const Transfer transfer(call);
  if (!transfer) return Integer(0);
  return Integer(
      transfer.send([&](ByteSpan bytes) { return Self(call).Send(bytes, IntegerOr(call, 2)); }));
}

ScriptValue SendTo(HostCall& call) {
  const Transfer transfer(call);
  if (!transfer) return Integer(0);
  return Integer(transfer.send([&](ByteSpan bytes) {
    return Self(call).SendTo(bytes, PortArgument(call, 2), HostArgument(call, 3),
                             IntegerOr(call, 4));
  }));
}

ScriptValue ShutDown(HostCall& call) {
  return Boolean(Self(call).ShutDown(IntegerOr(call, 0, SD_SEND)));
}

// Either direction is the same swap.
ScriptValue SwapLong(HostCall& call) {
  const auto value = call.int32(0);
  return value ? Integer(htonl(*value)) : Undefined();
}

ScriptValue SwapShort(HostCall& call) {
  const auto value = call.int32(0);
  return value ? Integer(htons(static_cast<uint16_t>(*value))) : Undefined();
}

ScriptValue GetError(HostCall&) {
  return Integer(WSAGetLastError());
}

ScriptValue GetHandler(HostCall& call) {
  return Self(call).handlers[call.key()].get();
}

void SetHandler(HostCall& call) {
  Self(call).handlers[call.key()].assign(call.ctx, call.arg(0));
}

constexpr Member kMembers[] = {
    Method("accept", Accept),
    Method("asyncSelect", AsyncSelect),
    Method("bind", Bind),
    Method("close", Close),
    Method("connect", Connect),
    Method("create", Create),
    Method("getPeerName", GetPeerName),
    Method("getSockName", GetSockName),
    Method("getSockOpt", GetSockOpt),
    Method("setSockOpt", SetSockOpt),
    Method("ioctl", Ioctl),
    Method("listen", Listen),
    Method("receive", Receive),
    Method("receiveFrom", ReceiveFrom),
    Method("send", Send),
    Method("sendTo", SendTo),
    Method("shutDown", ShutDown),
    StaticMethod("htonl", SwapLong),
    StaticMethod("htons", SwapShort),
    StaticMethod("ntohl", SwapLong),
    StaticMethod("ntohs", SwapShort),
    StaticProperty("error", GetError),
    Property("onAccept", GetHandler, SetHandler, kAccept),
    Property("onClose", GetHandler, SetHandler, kClose),
    Property("onConnect", GetHandler, SetHandler, kConnect),
    Property("onOOBData", GetHandler, SetHandler, kOutOfBandData),
    Property("onReceive", GetHandler, SetHandler, kReceive),
    Property("onSend", GetHandler, SetHandler, kSend),
};
constexpr ClassDefinition kClass = {"Socket", kMembers, Construct, Construct};

constexpr GlobalConstant kConstants[] = {
    {"$FD_READ", FD_READ},         {"$FD_WRITE", FD_WRITE},     {"$FD_OOB", FD_OOB},
    {"$FD_ACCEPT", FD_ACCEPT},     {"$FD_CONNECT", FD_CONNECT}, {"$FD_CLOSE", FD_CLOSE},
    {"$SOCK_STREAM", SOCK_STREAM}, {"$SOCK_DGRAM", SOCK_DGRAM},
};

}  // namespace

void RegisterSocketScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<SocketClassState>());
  DefineConstants(ctx, kConstants);
}

}  // namespace tolvex
