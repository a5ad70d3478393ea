// RecvMail: a POP3 connection that stays open from call to call.
#include "net/classes/mail_class.h"
#include "net/classes/mail_client.h"
#include "net/classes/net_classes.h"
#include "net/mail/pop3.h"

namespace tolvex {
namespace {

constexpr uint16_t kPop3Port = 110;

// A session over the client's connection, which it keeps alive whatever the handler does.
class Session {
 public:
  explicit Session(const HostCall& call)
      : connection_(call.self<MailClient>().connection()),
        pop3_(*connection_, call.self<MailClient>().reporter()) {}

  Pop3Session* operator->() { return &pop3_; }

 private:
  std::shared_ptr<MailConnection> connection_;
  Pop3Session pop3_;
};

ScriptValue ValueOf(const HostCall&, int size) {
  return Integer(size);
}

ScriptValue ValueOf(const HostCall& call, const std::string& text) {
  return call.string(text);
}

// Message 1 is element 0.
template <typename Entry>
ScriptValue ValueOf(const HostCall& call, const std::map<int, Entry>& listing) {
  const ScriptValue array = NewArrayValue(call.ctx, listing.empty() ? 0 : listing.rbegin()->first);
  for (const auto& [number, entry] : listing) {
    ArraySetElement(call.ctx, array, number - 1, ValueOf(call, entry));
  }
  return array;
}

template <typename Result>
ScriptValue ValueOrNull(const HostCall& call, const std::optional<Result>& result) {
  return result ? ValueOf(call, *result) : Null();
}

ScriptValue Construct(HostCall& call) {
  return call.newInstance<MailClient>(kPop3Port);
}

ScriptValue Connect(HostCall& call) {
  MailClient& client = call.self<MailClient>();
  client.reconnect();
  return Boolean(Session(call)->open(client.login()));
}

ScriptValue Dele(HostCall& call) {
  const auto number = call.int32(0);
  return Boolean(number && Session(call)->dele(*number));
}

ScriptValue List(HostCall& call) {
  if (!call.has(0)) return ValueOrNull(call, Session(call)->list());
  const auto number = call.int32(0);
  return number ? ValueOrNull(call, Session(call)->list(*number)) : Null();
}

ScriptValue Noop(HostCall& call) {
  return Boolean(Session(call)->noop());
}

ScriptValue Quit(HostCall& call) {
  return Boolean(Session(call)->quit());
}

ScriptValue Retr(HostCall& call) {
  const auto number = call.int32(0);
  const auto raw = number ? Session(call)->retr(*number) : std::nullopt;
  auto message = raw ? MailMessage::Create() : nullptr;
  if (!message || !message->assign(*raw)) return Null();
  return NewMailObject(call.ctx, std::move(message));
}

ScriptValue Rset(HostCall& call) {
  return Boolean(Session(call)->rset());
}

ScriptValue Stat(HostCall& call) {
  return ValueOrNull(call, Session(call)->stat());
}

ScriptValue Top(HostCall& call) {
  const auto number = call.int32(0), line_count = call.int32(1);
  return number && line_count ? ValueOrNull(call, Session(call)->top(*number, *line_count))
                              : Null();
}

ScriptValue Uidl(HostCall& call) {
  if (!call.has(0)) return ValueOrNull(call, Session(call)->uidl());
  const auto number = call.int32(0);
  return number ? ValueOrNull(call, Session(call)->uidl(*number)) : Null();
}

constexpr Member kMembers[] = {
    Property("server", MailClient::GetServer, MailClient::SetServer),
    Property("port", MailClient::GetPort, MailClient::SetPort),
    Property("username", MailClient::GetUsername, MailClient::SetUsername),
    Property("password", MailClient::GetPassword, MailClient::SetPassword),
    Property("onRecv", MailClient::GetHandler, MailClient::SetHandler),
    Method("connect", Connect),
    Method("close", MailClient::Close),
    Method("dele", Dele),
    Method("list", List),
    Method("noop", Noop),
    Method("quit", Quit),
    Method("retr", Retr),
    Method("rset", Rset),
    Method("stat", Stat),
    Method("top", Top),
    Method("uidl", Uidl),
};
constexpr ClassDefinition kClass = {"RecvMail", kMembers, Construct};

}  // namespace

void RegisterRecvMailScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
