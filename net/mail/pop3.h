// The client's side of POP3 (RFC 1939), one command a call.
//
// A call that fails gives false or nothing, after reporting the socket's error or the server's
// refusal. The connection stays open after a refusal, and closes when it failed, when a transfer
// was cancelled or when a reply had no end.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "net/mail/mail_connection.h"

namespace tolvex {

// Cheap to make: all state is in the connection.
class Pop3Session {
 public:
  Pop3Session(MailConnection& connection, MailReporter report)
      : connection_(connection), report_(std::move(report)) {}

  // Reads the greeting and logs in, if there is a login. Any failure closes the connection.
  bool open(const std::optional<MailLogin>& login);

  bool noop() { return command("NOOP").has_value(); }
  bool rset() { return command("RSET").has_value(); }
  bool quit() { return command("QUIT").has_value(); }
  bool dele(int number);

  // The count of the messages and their total size, as the server words them.
  std::optional<std::string> stat();

  // Sizes and unique ids, of one message or of all by their numbers, which start at 1.
  std::optional<int> list(int number);
  std::optional<std::map<int, int>> list();
  std::optional<std::string> uidl(int number);
  std::optional<std::map<int, std::string>> uidl();

  // A message, or its headers and first lines. Both report their progress and can be cancelled.
  std::optional<std::string> retr(int number);
  std::optional<std::string> top(int number, int line_count);

 private:
  enum class Progress { kSilent, kReported };

  std::optional<std::string> command(const std::string& line);
  std::optional<std::string> multilineCommand(const std::string& line, size_t limit,
                                              Progress progress);
  std::optional<std::map<int, std::string>> listing(const std::string& line);

  MailConnection& connection_;
  MailReporter report_;
};

}  // namespace tolvex
