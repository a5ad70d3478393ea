// What SendMail and RecvMail have in common: their settings, their connection and their handler.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/host_members.h"
#include "net/mail/mail_connection.h"

namespace tolvex {

class MailClient : public HostInstance {
 public:
  explicit MailClient(uint16_t port) : port_(port) {}

  // A new connection to the server, which is not open when the server could not be reached.
  MailConnection connectMailServer() const;

  // The connection that lasts from call to call. A caller holds on to it while it runs the handler,
  // which may close or replace it.
  std::shared_ptr<MailConnection> connection() const { return connection_; }
  std::shared_ptr<MailConnection> reconnect();

  // Nothing unless both the user name and the password are set.
  std::optional<MailLogin> login() const;

  // Passes reports to the handler.
  MailReporter reporter() const;

  // The members of both classes.
  static ScriptValue GetServer(HostCall& call);
  static void SetServer(HostCall& call);
  static ScriptValue GetPort(HostCall& call);
  static void SetPort(HostCall& call);
  static ScriptValue GetUsername(HostCall& call);
  static void SetUsername(HostCall& call);
  static ScriptValue GetPassword(HostCall& call);  // always the empty text
  static void SetPassword(HostCall& call);
  static ScriptValue GetHandler(HostCall& call);
  static void SetHandler(HostCall& call);
  static ScriptValue Close(HostCall& call);

 private:
  std::shared_ptr<MailConnection> connection_ = std::make_shared<MailConnection>(nullptr);
  std::string server_ = "localhost";
  std::optional<std::string> username_;
  std::optional<std::string> password_;
  ScriptHandler handler_;
  uint16_t port_;
};

}  // namespace tolvex
