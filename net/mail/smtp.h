// The client's side of SMTP (RFC 5321), with the CRAM-MD5, LOGIN and PLAIN logins.
//
// No report shows the password or anything made from it, and no address can add a command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/mail/mail_connection.h"
#include "net/mime/mime_writer.h"

namespace tolvex {

struct SmtpEnvelope {
  std::string sender;
  std::vector<std::string> recipients;
};

// The address of the sender, and those of everyone in To, CC and BCC, without display names and
// blanks. Nothing when From or To is unset, or when an address holds a line break.
std::optional<SmtpEnvelope> MakeSmtpEnvelope(const MailHeaders& headers);

// One reply with all its lines, which is reported too.
std::optional<std::string> SmtpReadReply(MailConnection& connection, const MailReporter& report);

// HMAC-MD5 (RFC 2104) in lower-case hexadecimal.
std::string CramMd5Digest(std::string_view password, std::string_view challenge);

struct SmtpDelivery {
  std::string client_name;
  std::optional<MailLogin> login;
  SmtpEnvelope envelope;
  std::string message;
};

// The whole dialogue, from the server's greeting to QUIT. The message goes without its BCC header.
// True when the server accepted it, though it may have refused some of the recipients.
bool SmtpSendMail(MailConnection connection, SmtpDelivery delivery, const MailReporter& report);

}  // namespace tolvex
