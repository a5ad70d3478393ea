/*
 * Keeps what a script's mail object needs to reach its server: address, port, credentials, handler
 * and the current connection. The setters only store values, which connectMailServer and login
 * read when they next run, so a change leaves an open connection alone.
 */
#include "net/classes/mail_client.h"

#include "net/classes/net_values.h"
#include "net/tcp_transport.h"

namespace tolvex {

MailConnection MailClient::connectMailServer() const {
  constexpr std::chrono::seconds kTimeout(60);
  return MailConnection(ConnectTcp(server_, port_, kTimeout));
}

std::shared_ptr<MailConnection> MailClient::reconnect() {
  connection_->close();
  // A new object replaces the closed one, so whoever still shares the old pointer holds a closed
  // connection, not a freed one.
  connection_ = std::make_shared<MailConnection>(connectMailServer());
  return connection_;
}

std::optional<MailLogin> MailClient::login() const {
  // Both must have been set; an empty string counts as set.
  if (!username_ || !password_) return std::nullopt;
  return MailLogin{*username_, *password_};
}

MailReporter MailClient::reporter() const {
  // The callback holds a bare `this`, so it must not outlive the client.
  return [this](MailEvent event, std::string_view text) {
    return ReportToHandler(handler_, static_cast<int>(event), text);
  };
}

ScriptValue MailClient::GetServer(HostCall& call) {
  return call.string(call.self<MailClient>().server_);
}

void MailClient::SetServer(HostCall& call) {
  if (const auto server = call.ansi(0)) call.self<MailClient>().server_ = UpToNul(*server);
}

ScriptValue MailClient::GetPort(HostCall& call) {
  return Integer(call.self<MailClient>().port_);
}

void MailClient::SetPort(HostCall& call) {
  if (const auto port = call.integer(0)) {
    // Keeps the low 16 bits: 65561 becomes 25.
    call.self<MailClient>().port_ = static_cast<uint16_t>(*port);
  }
}

ScriptValue MailClient::GetUsername(HostCall& call) {
  return call.string(call.self<MailClient>().username_.value_or(""));
}

void MailClient::SetUsername(HostCall& call) {
  if (const auto name = call.ansi(0)) call.self<MailClient>().username_ = UpToNul(*name);
}

ScriptValue MailClient::GetPassword(HostCall& call) {
  // The password can be set but not read back.
  return call.string("");
}

void MailClient::SetPassword(HostCall& call) {
  if (const auto password = call.ansi(0)) call.self<MailClient>().password_ = UpToNul(*password);
}

ScriptValue MailClient::GetHandler(HostCall& call) {
  return call.self<MailClient>().handler_.get();
}

void MailClient::SetHandler(HostCall& call) {
  call.self<MailClient>().handler_.assign(call.ctx, call.arg(0));
}

ScriptValue MailClient::Close(HostCall& call) {
  call.self<MailClient>().connection_->close();
  return Undefined();
}

}  // namespace tolvex
