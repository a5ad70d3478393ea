// A connection to a mail server, read line by line, and the reports that scripts get about it.
//
// Bytes that arrive after the end of a line are kept for the next one, so it makes no difference
// where the network splits or joins the replies.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/transport.h"

namespace tolvex {

// Scripts see these numbers.
enum class MailEvent { kSocketError = 0, kReply = 1, kCommand = 2, kProgress = 3 };

// Gives false to cancel, which only a progress report heeds.
using MailReporter = std::function<bool(MailEvent event, std::string_view text)>;

inline bool ReportToNobody(MailEvent, std::string_view) {
  return true;
}

struct MailLogin {
  std::string username;
  std::string password;
};

class MailConnection {
 public:
  // Far more than any honest reply to one command, a message or a listing aside.
  static constexpr size_t kMaxReplySize = 1 << 20;

  explicit MailConnection(std::unique_ptr<Transport> transport)
      : transport_(std::move(transport)) {}

  bool isOpen() const { return transport_ != nullptr; }

  // From now on every call fails without a report. A reporter may do this in the middle of a call.
  // A send or a receive that fails does it too: a reply that came after its time would be taken
  // for that of the next command.
  void close();

  bool sendAllOrReport(std::string_view bytes, const MailReporter& report);

  // The next line with its CR LF. One longer than `limit` closes the connection, since its rest
  // would be taken for the next reply. `before_receive` is told when the bytes at hand have run
  // out.
  std::optional<std::string> readLine(size_t limit, const MailReporter& report,
                                      const std::function<void()>& before_receive = {});

 private:
  bool receive(const MailReporter& report);

  std::unique_ptr<Transport> transport_;
  std::string received_;
};

}  // namespace tolvex
