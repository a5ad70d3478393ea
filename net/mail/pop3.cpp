#include "net/mail/pop3.h"

#include <charconv>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "net/mime/header_fields.h"

namespace tolvex {
namespace {

constexpr std::string_view kOk = "+OK";
constexpr std::string_view kTerminator = ".\r\n";

// A listing of 200,000 messages fits, and a message as large as a 32-bit process can work on.
constexpr size_t kMaxListingSize = 16 << 20;
constexpr size_t kMaxMessageSize = 256 << 20;

// The digits at the start of a text; 0 when there are none or too many.
int LeadingNumber(std::string_view text) {
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// A message's number, and its size or its id.
std::optional<std::pair<int, std::string>> ParseListingLine(std::string_view line) {
  const auto words = SplitAtAny(line, " \t");
  if (words.size() < 2 || LeadingNumber(words[0]) < 1) return std::nullopt;
  return std::pair(LeadingNumber(words[0]), std::string(words[1]));
}

}  // namespace

bool Pop3Session::open(const std::optional<MailLogin>& login) {
  const auto log_in = [&] {
    return !HasLineBreak(login->username) && !HasLineBreak(login->password) &&
           command("USER " + login->username) && command("PASS " + login->password);
  };
  const bool greeted =
      connection_.readLine(MailConnection::kMaxReplySize, ReportToNobody).has_value();
  if (!greeted || (login && !log_in())) connection_.close();
  return connection_.isOpen();
}

bool Pop3Session::dele(int number) {
  return command(Format("DELE %d", number)).has_value();
}

std::optional<std::string> Pop3Session::stat() {
  return command("STAT");
}

std::optional<int> Pop3Session::list(int number) {
  const auto reply = command(Format("LIST %d", number));
  if (!reply) return std::nullopt;
  const auto entry = ParseListingLine(*reply);
  return entry ? LeadingNumber(entry->second) : 0;
}

std::optional<std::map<int, int>> Pop3Session::list() {
  const auto entries = listing("LIST");
  if (!entries) return std::nullopt;
  std::map<int, int> sizes;
  for (const auto& [number, size] : *entries) sizes[number] = LeadingNumber(size);
  return sizes;
}

std::optional<std::string> Pop3Session::uidl(int number) {
  const auto entry = ParseListingLine(command(Format("UIDL %d", number)).value_or(""));
  if (!entry) return std::nullopt;
  return entry->second;
}

std::optional<std::map<int, std::string>> Pop3Session::uidl() {
  return listing("UIDL");
}

std::optional<std::string> Pop3Session::retr(int number) {
  return multilineCommand(Format("RETR %d", number), kMaxMessageSize, Progress::kReported);
}

std::optional<std::string> Pop3Session::top(int number, int line_count) {
  return multilineCommand(Format("TOP %d %d", number, line_count), kMaxMessageSize,
                          Progress::kReported);
}

// Gives the text between the reply's "+OK " and its line end.
std::optional<std::string> Pop3Session::command(const std::string& line) {
  if (!connection_.sendAllOrReport(line + "\r\n", report_)) return std::nullopt;
  auto reply = connection_.readLine(MailConnection::kMaxReplySize, report_);
  if (!reply) return std::nullopt;
  if (!reply->starts_with(kOk)) {
    report_(MailEvent::kReply, *reply);
    return std::nullopt;
  }
  reply->resize(reply->size() - kCrLf.size());
  return reply->erase(0, kOk.size() + 1);
}

// Gives the lines between the status line and the terminator, without the dots that protected them.
std::optional<std::string> Pop3Session::multilineCommand(const std::string& line, size_t limit,
                                                         Progress progress) {
  if (!command(line)) return std::nullopt;
  std::string data;
  bool has_received = false;
  const std::function<void()> report_progress = [&] {
    if (progress == Progress::kSilent || !std::exchange(has_received, true)) return;
    if (!report_(MailEvent::kProgress, std::to_string(data.size()))) connection_.close();
  };
  while (const auto next = connection_.readLine(limit - data.size(), report_, report_progress)) {
    if (*next == kTerminator) return data;
    data.append(*next, next->starts_with('.') ? 1 : 0);
  }
  return std::nullopt;
}

std::optional<std::map<int, std::string>> Pop3Session::listing(const std::string& line) {
  const auto data = multilineCommand(line, kMaxListingSize, Progress::kSilent);
  if (!data) return std::nullopt;
  std::map<int, std::string> entries;
  for (const std::string_view entry_line : SplitAtAny(*data, kCrLf)) {
    if (auto entry = ParseListingLine(entry_line)) entries.insert(std::move(*entry));
  }
  return entries;
}

}  // namespace tolvex
