#include "net/mime/mime_writer.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/format.h"
#include "base/text_codecs/header_word.h"
#include "net/mime/header_fields.h"
#include "net/mime/mail_system.h"

namespace tolvex {
namespace {

constexpr std::string_view kPreamble = "This is a multi-part message in MIME format.\r\n";

std::string OnOneLine(std::string_view value) {
  std::string line(value);
  std::ranges::replace_if(
      line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return line;
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string SystemCharset() {
  return std::string(CharsetForCodePage(AnsiCodePage()));
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += separator;
    joined += word;
  }
  return joined;
}

// Short enough that the longest field name written before one leaves it within 78 columns.
std::string EncodedWords(std::string_view text) {
  constexpr size_t kWordLength = 66;
  return Joined(EncodeHeaderWords(text, SystemCharset(), kWordLength), " ");
}

// Comments that are not ASCII become encoded words in their parentheses (RFC 2047, 5).
std::string EncodedComments(std::string_view text) {
  std::string encoded;
  bool quoted = false;
  int depth = 0;
  size_t comment_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
      if (!quoted && c == '(') {
        depth = 1;
        comment_start = i + 1;
        continue;
      }
      encoded += c;
    } else if (c == '(' || c == ')') {
      depth += c == '(' ? 1 : -1;
      if (depth > 0) continue;
      const std::string_view comment = text.substr(comment_start, i - comment_start);
      encoded += "(" + (IsAscii(comment) ? std::string(comment) : EncodedWords(comment)) + ")";
    }
  }
  if (depth > 0) encoded += text.substr(comment_start - 1);  // a comment that never ends
  return encoded;
}

// A display name that is not ASCII becomes encoded words (RFC 2047, 5), and so does the name of
// a group ("name: a@x, b@x;"); the address stays.
std::string EncodedMailbox(std::string_view mailbox) {
  if (IsAscii(mailbox)) return std::string(mailbox);
  const size_t open = mailbox.find('<');
  const size_t group_end = FindOutsideQuotes(mailbox.substr(0, open), ":");
  if (group_end != std::string_view::npos) {
    const std::string_view name = TrimBlanks(mailbox.substr(0, group_end));
    const std::string_view rest = TrimBlanks(mailbox.substr(group_end + 1));
    return EncodedWords(name) + ":" + (rest.empty() ? "" : " " + EncodedMailbox(rest));
  }
  if (open == std::string_view::npos) {
    return mailbox.find('@') == std::string_view::npos ? EncodedWords(mailbox)
                                                       : EncodedComments(mailbox);
  }
  std::string_view name = mailbox.substr(0, open);
  name = name.substr(0, name.find_last_not_of(" \t") + 1);
  const std::string unquoted = name.starts_with('"') ? Unquoted(name) : std::string(name);
  const std::string address = EncodedComments(mailbox.substr(open));
  if (unquoted.empty()) return std::string(mailbox.substr(0, open)) + address;
  return EncodedWords(unquoted) + " " + address;
}

std::string EncodedAddressList(std::string_view list) {
  if (IsAscii(list)) return std::string(list);
  std::vector<std::string> mailboxes;
  for (const std::string_view mailbox : SplitAddressList(list)) {
    mailboxes.push_back(EncodedMailbox(mailbox));
  }
  return Joined(mailboxes, ", ");
}

// A file name as a quoted parameter value; one that is not ASCII, as encoded words in it, which
// is the form that mailers read.
std::string QuotedFileName(std::string_view name) {
  return QuotedString(IsAscii(name) ? std::string(name) : EncodedWords(name));
}

void PutHeaderLine(std::string& out, std::string_view field, std::string_view value) {
  out.append(FoldHeaderLine(std::string(field) + OnOneLine(value))).append(kCrLf);
}

// The serial number keeps the boundaries of one message apart.
std::string MakeMimeBoundary(unsigned serial) {
  return Format("====_TOLVEX_MAIL_PART_%X.%X.%X_====", ProcessNumber(), Milliseconds(), serial);
}

bool IsPresent(const std::optional<MimePart>& part) {
  return part && !part->empty();
}

// Each body goes out exactly as it was read or made: the CR LF that follows it belongs to the
// next delimiter (RFC 2046, 5.1.1).
class BodyWriter {
 public:
  BodyWriter(std::string_view source, MimeStructure& parts, std::string& out)
      : source_(source), parts_(parts), out_(out) {}

  void write() {
    const bool has_items = !parts_.html_items.empty();
    const bool is_rich = has_items || IsPresent(parts_.html);
    if (!parts_.attachments.empty()) {
      const std::string outer = openMultipart("mixed;\r\n\t", "", kPreamble);
      is_rich ? writeNestedRelated() : writeText("text/plain", parts_.text);
      writeAttachments(outer);
      put(kCrLf);
    } else if (is_rich) {
      const std::string outer =
          openMultipart("related;\r\n\ttype=\"multipart/alternative\";\r\n\t", "", kPreamble);
      has_items ? writeAlternative() : writeNestedRelated();
      writeItems(outer);
      put(kCrLf);
    } else {
      writeText("text/plain", parts_.text);
    }
    // A part that the layout had no place for must not keep a range in the old message.
    if (!IsPresent(parts_.text)) parts_.text.reset();
    if (!IsPresent(parts_.html)) parts_.html.reset();
  }

 private:
  template <typename... Texts>
  void put(const Texts&... texts) {
    (out_.append(texts), ...);
  }

  // Writes up to the first child and returns the boundary. `before` and `after` stand around the
  // boundary parameter.
  std::string openMultipart(std::string_view before, std::string_view after,
                            std::string_view preamble = "") {
    // No part may hold its delimiter (RFC 2046, 5.1.1): a message of ours that a part carries as
    // it was read may have been written in the same tick, with the same serials.
    std::string boundary;
    do {
      boundary = MakeMimeBoundary(++boundaries_);
    } while (source_.find(boundary) != std::string_view::npos);
    put("Content-Type: multipart/", before, "boundary=\"", boundary, "\"", after, "\r\n\r\n");
    put(preamble, "--", boundary, kCrLf);
    return boundary;
  }

  void writeDelimiter(std::string_view boundary) { put("\r\n--", boundary, kCrLf); }
  void writeClosingDelimiter(std::string_view boundary) { put("\r\n--", boundary, "--"); }

  void writeNestedRelated() {
    const std::string boundary =
        openMultipart("related;\r\n\t", ";\r\n\ttype=\"multipart/alternative\"");
    writeAlternative();
    writeItems(boundary);
  }

  // A text part that is HTML itself, as the second HTML part of a message is, goes after the HTML
  // part: read first, it would be taken for that.
  void writeAlternative() {
    const std::string boundary = openMultipart("alternative;\r\n\t", "");
    const bool is_text_html =
        parts_.text && EqualsIgnoringCase(parts_.text->content_type, "text/html");
    writeText(is_text_html ? "text/html" : "text/plain", is_text_html ? parts_.html : parts_.text);
    writeDelimiter(boundary);
    writeText(is_text_html ? "text/plain" : "text/html", is_text_html ? parts_.text : parts_.html);
    writeClosingDelimiter(boundary);
  }

  // A text that the script set is in the ANSI code page; one that was read keeps its own label.
  void writeText(std::string_view type, std::optional<MimePart>& part) {
    if (part && part->headers) {
      put(*part->headers, kCrLf);
    } else {
      put("Content-Type: ", type, "; charset=\"", SystemCharset(), "\"\r\n");
      writeEncoding(part ? part->encoding : TransferEncoding::kBinary);
      put(kCrLf);
    }
    if (part) copyBody(*part);
  }

  void writeItems(std::string_view boundary) {
    for (MimePart& item : parts_.html_items) {
      writeDelimiter(boundary);
      if (item.headers) {
        put(*item.headers);
      } else {
        writeFileHeaders(item, item.itemName());
        const std::string id(item.contentId().value_or(item.name));
        PutHeaderLine(out_, "Content-ID: ", "<" + id + ">");
      }
      put(kCrLf);
      copyBody(item);
    }
    writeClosingDelimiter(boundary);
  }

  // A part that was read keeps its headers, but must still read as an attachment.
  void writeAttachments(std::string_view boundary) {
    for (MimePart& attachment : parts_.attachments) {
      writeDelimiter(boundary);
      const auto disposition = [&] {
        PutHeaderLine(out_, "Content-Disposition: ",
                      "attachment; filename=" + QuotedFileName(attachment.name));
      };
      if (!attachment.headers) {
        writeFileHeaders(attachment, attachment.name);
        disposition();
      } else if (EqualsIgnoringCase(
                     ReadHeaderValue(*attachment.headers, "Content-Disposition: ").value_or(""),
                     "attachment")) {
        put(*attachment.headers);
      } else {
        put(WithoutHeaderField(*attachment.headers, "Content-Disposition:"));
        disposition();
      }
      put(kCrLf);
      copyBody(attachment);
    }
    writeClosingDelimiter(boundary);
  }

  void writeFileHeaders(const MimePart& part, std::string_view name) {
    PutHeaderLine(out_, "Content-Type: ", part.content_type + "; name=" + QuotedFileName(name));
    writeEncoding(part.encoding);
  }

  void writeEncoding(TransferEncoding encoding) {
    put("Content-Transfer-Encoding: ", TransferEncodingName(encoding), kCrLf);
  }

  void copyBody(MimePart& part) {
    const std::string_view body = part.body(source_);
    part.start = out_.size();
    part.end = part.start + body.size();
    put(body);
  }

  std::string_view source_;
  MimeStructure& parts_;
  std::string& out_;
  unsigned boundaries_ = 0;  // made so far
};

}  // namespace

std::string WriteMailHeaders(const MailHeaders& headers) {
  std::string out;
  const auto write_line = [&out](std::string_view field, const std::optional<std::string>& value) {
    if (value) PutHeaderLine(out, field, *value);
  };
  const auto addresses = [](const std::optional<std::string>& list) -> std::optional<std::string> {
    if (!list) return std::nullopt;
    return EncodedAddressList(*list);
  };
  write_line("From: ", addresses(headers.from).value_or(" "));
  write_line("To: ", addresses(headers.to).value_or(" "));
  write_line("Reply-To: ", addresses(headers.reply_to));
  write_line("CC: ", addresses(headers.cc));
  write_line("BCC: ", addresses(headers.bcc));
  write_line("Subject: ", headers.subject ? EncodedWords(*headers.subject) : "");
  write_line("Date: ", headers.date);
  write_line("MIME-Version: ", "1.0");
  write_line("X-Mailer: ", std::string(kMailerName));
  write_line(kExactBodiesField, std::string(kExactBodies));
  write_line("X-Priority: ", std::to_string(headers.priority));
  return out;
}

void WriteMailBody(std::string_view source, MimeStructure& structure, std::string& out) {
  // Room for the usual headers, so that a large message is not moved for the sake of its last line.
  constexpr size_t kRoomForHeaders = 4096;
  out.reserve(out.size() + source.size() + kRoomForHeaders);
  BodyWriter(source, structure, out).write();
}

}  // namespace tolvex
