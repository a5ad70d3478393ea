// Inet: ping, MX lookup, the DNS servers, the interfaces, and downloads.
#include "build_settings.h"
#include "net/classes/ip_config_class.h"
#include "net/classes/net_classes.h"
#include "net/classes/net_values.h"
#include "net/inet/dns_servers.h"
#include "net/inet/download.h"
#include "net/inet/inet_mib.h"
#include "net/inet/mx_lookup.h"
#include "net/inet/ping.h"
#include "net/tcp_transport.h"

namespace tolvex {
namespace {

// Each value is both an index into Inet::handlers and the key of a property in kMembers.
// kHandlerCount sizes the array and must stay last.
enum Handler { kOnPinging, kOnGetUrl, kHandlerCount };

struct Inet : HostInstance {
  ScriptHandler handlers[kHandlerCount];
};

// The methods work on the class itself too, which has no handlers.
const ScriptHandler* HandlerOf(const HostCall& call, Handler which) {
  return call.hasInstance() ? &call.self<Inet>().handlers[which] : nullptr;
}

ScriptValue Construct(HostCall& call) {
  return call.newInstance<Inet>();
}

ScriptValue Ping(HostCall& call) {
  const auto host = call.ansi(0);
  const auto count = call.int32(1);
  if (!host || !count) return Undefined();
  const ScriptHandler* handler = HandlerOf(call, kOnPinging);
  // The handler receives the event, a number and a text. What it returns is dropped, so a script
  // can watch a ping but not stop it this way.
  return Integer(PingHost(*host, *count, [&](PingEvent event, int value, std::string_view text) {
    if (!handler) return;
    handler->call(Null(), {Integer(static_cast<int>(event)), Integer(value), call.string(text)});
  }));
}

ScriptValue MxFind(HostCall& call) {
  constexpr uint16_t kDnsPort = 53;
  constexpr std::chrono::seconds kTimeout(10);
  const auto domain = call.ansi(0), server = call.ansi(1);
  if (!domain || !server) return Undefined();

  // Made before connecting, so a server that cannot be reached yields an empty array; undefined is
  // left for unusable arguments.
  const ScriptValue exchangers = NewArrayValue(call.ctx);
  // DNS answers on port 53 over TCP as well as UDP, and this lookup uses TCP.
  const auto transport = ConnectTcp(*server, kDnsPort, kTimeout);
  if (!transport) return exchangers;
  for (const MxRecord& record : LookupMx(*transport, *domain)) {
    const ScriptValue exchanger = NewObjectValue(call.ctx);
    SetProperty(call.ctx, exchanger.object, "name", call.string(record.name));
    SetProperty(call.ctx, exchanger.object, "pref", Integer(record.preference));
    ArrayAppend(call.ctx, exchangers, exchanger);
  }
  return exchangers;
}

ScriptValue IsInetConnected(HostCall& call) {
  constexpr int kEchoCount = 4;
  // The host is optional. One that is given but cannot be read as text ends in undefined and does
  // not fall back to the default.
  const auto host = call.has(0) ? call.ansi(0) : kConnectivityTestHost;
  if (!host) return Undefined();
  // The callback is empty because only the final result counts here: anything above zero means
  // connected.
  return Boolean(PingHost(*host, kEchoCount, [](PingEvent, int, std::string_view) {}) > 0);
}

ScriptValue GetDns(HostCall& call) {
  return NewAddressArray(call.ctx, ConfiguredDnsServers());
}

ScriptValue GetIpConfig(HostCall& call) {
  // Needed only while the table is read; the table then moves into the new object.
  InetMib agent;
  return MakeIPConfigValue(call.ctx, ReadInterfaceTable(agent));
}

ScriptValue GetUrl(HostCall& call) {
  const auto url = call.ansi(0), path = call.ansi(1);
  if (!url || !path) return Undefined();
  const ScriptHandler* handler = HandlerOf(call, kOnGetUrl);
  return Boolean(DownloadUrlToFile(*url, *path, [&](DownloadEvent event, std::string_view text) {
    // Unlike in ping, the handler's verdict goes back to the downloader. Without a handler the
    // answer is always true.
    return !handler || ReportToHandler(*handler, static_cast<int>(event), text);
  }));
}

ScriptValue GetHandler(HostCall& call) {
  // One getter and one setter serve both properties; the key from kMembers picks the slot.
  return call.self<Inet>().handlers[call.key()].get();
}

void SetHandler(HostCall& call) {
  call.self<Inet>().handlers[call.key()].assign(call.ctx, call.arg(0));
}

constexpr Member kMembers[] = {
    StaticMethod("ping", Ping),
    StaticMethod("mxfind", MxFind),
    StaticMethod("isInetConnected", IsInetConnected),
    StaticMethod("getDNS", GetDns),
    StaticMethod("getIPConfig", GetIpConfig),
    StaticMethod("getUrl", GetUrl),
    Property("onPinging", GetHandler, SetHandler, kOnPinging),
    Property("onGetUrl", GetHandler, SetHandler, kOnGetUrl),
};
constexpr ClassDefinition kClass = {"Inet", kMembers, Construct};

}  // namespace

void RegisterInetScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
