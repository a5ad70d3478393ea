#include "net/mail/smtp.h"

#include <algorithm>
#include <charconv>

#include "base/ascii.h"
#include "base/md5.h"
#include "base/text_codecs/base64.h"
#include "net/mime/header_fields.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;

// The first digit of a reply's code.
enum class ReplyClass { kCompleted = 2, kGoOn = 3 };

// A reply line is a code of three digits, then '-' when more lines follow, then the text.
constexpr size_t kCodeLength = 3;
constexpr size_t kTextOffset = kCodeLength + 1;

bool IsLastLine(std::string_view line) {
  return line.size() >= kCodeLength + kCrLf.size() &&
         (line[kCodeLength] == ' ' || line.substr(kCodeLength) == kCrLf);
}

int ReplyCodeOf(std::string_view reply) {
  constexpr size_t kMaxDigits = 7;
  int code = 0;
  std::from_chars(reply.data(), reply.data() + std::min(reply.size(), kMaxDigits), code);
  return code;
}

// The names of the logins that a reply to EHLO offers.
std::vector<std::string_view> SmtpAuthMethods(std::string_view reply) {
  constexpr size_t kMaxListLength = 259;
  for (const std::string_view lead : {"250 AUTH ", "250-AUTH ", "250 AUTH=", "250-AUTH="}) {
    const size_t found = FindTextNoCase(reply, lead);
    if (found == kNone) continue;
    if (found > 0 && !reply.substr(0, found).ends_with(kCrLf)) break;
    const std::string_view list = reply.substr(found + lead.size());
    return SplitAtAny(list.substr(0, std::min(list.find(kCrLf), kMaxListLength)), " ");
  }
  return {};
}

// The next line with its CR LF, or as much of a long line as one progress report covers.
std::string_view NextMessagePiece(std::string_view rest) {
  constexpr size_t kMaxPieceLength = 509;
  const std::string_view piece = rest.substr(0, kMaxPieceLength);
  const size_t line_end = piece.find(kCrLf);
  return line_end == kNone ? piece : piece.substr(0, line_end + kCrLf.size());
}

// A line's first dot is doubled. So is a dot that stands alone after an LF without its CR: a
// lenient server would end the message there and obey the rest as commands.
bool IsDotToDouble(std::string_view message, size_t position) {
  const std::string_view before = message.substr(0, position);
  const std::string_view rest = message.substr(position);
  if (before.empty() || before.ends_with(kCrLf)) return rest.starts_with('.');
  return before.ends_with('\n') && (rest.starts_with(".\n") || rest.starts_with(".\r\n"));
}

class SmtpSession {
 public:
  SmtpSession(MailConnection connection, const MailReporter& report)
      : connection_(std::move(connection)), report_(report) {}

  bool deliver(const SmtpDelivery& delivery) {
    if (!SmtpReadReply(connection_, report_)) return false;
    if (!greet(delivery) || !openTransaction(delivery.envelope)) return false;
    if (!sendMessage(delivery.message) || !command(".")) return false;
    command("QUIT");
    return true;
  }

 private:
  bool command(const std::string& line, ReplyClass expected = ReplyClass::kCompleted) {
    return exchange(line, line, expected);
  }

  bool secretCommand(const std::string& lead, std::string_view secret) {
    return exchange(lead + Base64Encode(AsBytes(secret)), lead + "********",
                    ReplyClass::kCompleted);
  }

  bool exchange(const std::string& line, const std::string& shown, ReplyClass expected) {
    std::optional<std::string> reply;
    if (connection_.sendAllOrReport(line + "\r\n", report_)) {
      report_(MailEvent::kCommand, shown + "\r\n");
      reply = SmtpReadReply(connection_, report_);
    }
    // A reply that came late would be taken for that of the next command.
    if (!reply) connection_.close();
    reply_ = std::move(reply).value_or("");
    return ReplyCodeOf(reply_) / 100 == static_cast<int>(expected);
  }

  bool greet(const SmtpDelivery& delivery) {
    if (!command("EHLO " + delivery.client_name)) return command("HELO " + delivery.client_name);
    if (!delivery.login) return true;

    const auto offers = [methods = SmtpAuthMethods(reply_)](std::string_view name) {
      return std::ranges::any_of(methods, [name](auto m) { return EqualsIgnoringCase(m, name); });
    };
    if (offers("cram-md5")) return authCramMd5(*delivery.login);
    if (offers("login")) return authLogin(*delivery.login);
    if (offers("plain")) return authPlain(*delivery.login);
    return true;
  }

  bool authCramMd5(const MailLogin& login) {
    if (!command("AUTH CRAM-MD5", ReplyClass::kGoOn)) return false;
    const Bytes challenge = Base64Decode(std::string_view(reply_).substr(kTextOffset));
    const std::string digest = CramMd5Digest(login.password, UpToNul(AsText(challenge)));
    return secretCommand("", login.username + ' ' + digest);
  }

  bool authLogin(const MailLogin& login) {
    return command("AUTH LOGIN", ReplyClass::kGoOn) &&
           command(Base64Encode(AsBytes(login.username)), ReplyClass::kGoOn) &&
           secretCommand("", login.password);
  }

  bool authPlain(const MailLogin& login) {
    return secretCommand("AUTH PLAIN ", '\0' + login.username + '\0' + login.password);
  }

  bool openTransaction(const SmtpEnvelope& envelope) {
    if (!command("MAIL FROM:<" + envelope.sender + ">")) return false;
    // One refused recipient does not keep the message from the others.
    for (const std::string& recipient : envelope.recipients) command("RCPT TO:<" + recipient + ">");
    return command("DATA", ReplyClass::kGoOn);
  }

  bool sendMessage(std::string_view message) {
    for (size_t position = 0; position < message.size();) {
      const size_t length = NextMessagePiece(message.substr(position)).size();
      std::string stuffed;
      for (const size_t end = position + length; position < end; ++position) {
        if (message[position] == '.' && IsDotToDouble(message, position)) stuffed += '.';
        stuffed += message[position];
      }
      if (!connection_.sendAllOrReport(stuffed, report_) || !reportProgress(length)) return false;
    }
    return reportProgress(0);
  }

  bool reportProgress(size_t length) {
    return report_(MailEvent::kProgress, std::to_string(length));
  }

  MailConnection connection_;
  const MailReporter& report_;
  std::string reply_;  // to the last command
};

}  // namespace

std::optional<SmtpEnvelope> MakeSmtpEnvelope(const MailHeaders& headers) {
  if (!headers.from || !headers.to) return std::nullopt;
  const auto senders = SplitMailboxes(*headers.from);
  SmtpEnvelope envelope = {senders.empty() ? "" : AddressOf(senders.front())};
  if (HasLineBreak(envelope.sender)) return std::nullopt;
  for (const auto* list : {&headers.to, &headers.cc, &headers.bcc}) {
    if (!*list) continue;
    for (const std::string_view mailbox : SplitMailboxes(**list)) {
      std::string address = AddressOf(mailbox);
      if (HasLineBreak(address)) return std::nullopt;
      if (!address.empty()) envelope.recipients.push_back(std::move(address));
    }
  }
  return envelope;
}

std::optional<std::string> SmtpReadReply(MailConnection& connection, const MailReporter& report) {
  std::string reply;
  while (const auto line =
             connection.readLine(MailConnection::kMaxReplySize - reply.size(), report)) {
    reply += *line;
    if (!IsLastLine(*line)) continue;
    report(MailEvent::kReply, reply);
    return reply;
  }
  return std::nullopt;
}

std::string CramMd5Digest(std::string_view password, std::string_view challenge) {
  constexpr size_t kBlockSize = 64;
  constexpr uint8_t kInnerPad = 0x36;
  constexpr uint8_t kOuterPad = 0x5C;

  Bytes key(password.begin(), password.end());
  if (key.size() > kBlockSize) {
    const Md5Digest digest = Md5OfBuffer(key);
    key.assign(digest.begin(), digest.end());
  }
  key.resize(kBlockSize);
  const auto keyed_digest = [&key](uint8_t pad, ByteSpan text) {
    Bytes input = key;
    for (uint8_t& byte : input) byte ^= pad;
    Append(input, text);
    return Md5OfBuffer(input);
  };
  return Md5ToHex(keyed_digest(kOuterPad, keyed_digest(kInnerPad, AsBytes(challenge))));
}

bool SmtpSendMail(MailConnection connection, SmtpDelivery delivery, const MailReporter& report) {
  std::string& message = delivery.message;
  message = WithoutHeaderField(std::move(message), "BCC:");
  if (!message.empty() && !message.ends_with(kCrLf)) message += kCrLf;
  return SmtpSession(std::move(connection), report).deliver(delivery);
}

}  // namespace tolvex
