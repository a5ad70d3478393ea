// SendMail: delivers a Mail over a connection of its own, or lets a script speak SMTP by hand.
#include "net/classes/mail_class.h"
#include "net/classes/mail_client.h"
#include "net/classes/net_classes.h"
#include "net/mail/smtp.h"
#include "net/tcp_transport.h"

namespace tolvex {
namespace {

constexpr uint16_t kSmtpPort = 25;
constexpr size_t kMaxCommandLength = 1023;

ScriptValue Construct(HostCall& call) {
  return call.newInstance<MailClient>(kSmtpPort);
}

// All that is sent is taken from the mail first, since the handler may change or delete it.
ScriptValue Send(HostCall& call) {
  const MailInstance* mail = call.instance<MailInstance>(0);
  if (!mail) return Boolean(false);
  auto envelope = MakeSmtpEnvelope(mail->message->headers());
  auto text = envelope ? mail->message->asText() : std::nullopt;
  if (!text) return Boolean(false);

  const MailClient& client = call.self<MailClient>();
  const MailReporter report = client.reporter();
  MailConnection connection = client.connectMailServer();
  if (!connection.isOpen()) {
    report(MailEvent::kSocketError, "can't connect to the smtp server");
    return Boolean(false);
  }
  SmtpDelivery delivery = {LocalHostName(), client.login(), std::move(*envelope), std::move(*text)};
  return Boolean(SmtpSendMail(std::move(connection), std::move(delivery), report));
}

ScriptValue Connect(HostCall& call) {
  return Boolean(call.self<MailClient>().reconnect()->isOpen());
}

ScriptValue Command(HostCall& call) {
  const MailClient& client = call.self<MailClient>();
  const auto connection = client.connection();
  const auto text = call.ansi(0);
  if (!text ||
      !connection->sendAllOrReport(text->substr(0, kMaxCommandLength), client.reporter())) {
    return Boolean(false);
  }
  const auto reply = SmtpReadReply(*connection, ReportToNobody);
  return reply ? call.string(*reply) : Boolean(false);
}

ScriptValue Write(HostCall& call) {
  const MailClient& client = call.self<MailClient>();
  const auto text = call.ansi(0);
  return Boolean(text && client.connection()->sendAllOrReport(*text, client.reporter()));
}

constexpr Member kMembers[] = {
    Property("server", MailClient::GetServer, MailClient::SetServer),
    Property("port", MailClient::GetPort, MailClient::SetPort),
    Property("username", MailClient::GetUsername, MailClient::SetUsername),
    Property("password", MailClient::GetPassword, MailClient::SetPassword),
    Property("onSend", MailClient::GetHandler, MailClient::SetHandler),
    Method("send", Send),
    Method("connect", Connect),
    Method("command", Command),
    Method("write", Write),
    Method("close", MailClient::Close),
};
constexpr ClassDefinition kClass = {"SendMail", kMembers, Construct};

}  // namespace

void RegisterSendMailScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
