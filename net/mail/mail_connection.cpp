#include "net/mail/mail_connection.h"

#include "net/mime/header_fields.h"

namespace tolvex {

void MailConnection::close() {
  transport_.reset();
  received_.clear();
}

bool MailConnection::sendAllOrReport(std::string_view bytes, const MailReporter& report) {
  if (!isOpen()) return false;
  if (SendAll(*transport_, bytes)) return true;
  report(MailEvent::kSocketError, transport_->failureText());
  close();
  return false;
}

std::optional<std::string> MailConnection::readLine(size_t limit, const MailReporter& report,
                                                    const std::function<void()>& before_receive) {
  size_t end = received_.find(kCrLf);
  while (end == std::string::npos && received_.size() < limit) {
    const size_t searched = received_.empty() ? 0 : received_.size() - 1;  // it may end in the CR
    if (before_receive) before_receive();
    if (!receive(report)) return std::nullopt;
    end = received_.find(kCrLf, searched);
  }
  if (end == std::string::npos || end + kCrLf.size() > limit) {
    close();
    return std::nullopt;
  }
  std::string line = received_.substr(0, end + kCrLf.size());
  received_.erase(0, line.size());
  return line;
}

bool MailConnection::receive(const MailReporter& report) {
  if (!isOpen()) return false;
  char buffer[512];  // which is also how often a transfer reports its progress
  const size_t count = transport_->receive(buffer);
  received_.append(buffer, count);
  if (count > 0) return true;
  report(MailEvent::kSocketError, transport_->failureText());
  close();
  return false;
}

}  // namespace tolvex
