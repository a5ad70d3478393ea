#include "net/mime/mime_writer.h"

#include <algorithm>

#include "base/format.h"
#include "base/text_codecs/base64.h"
#include "base/text_codecs/header_word.h"
#include "net/mime/header_fields.h"
#include "net/mime/mail_system.h"

namespace tolvex {
namespace {

constexpr std::string_view kPreamble = "This is a multi-part message in MIME format.\r\n\r\n";
constexpr std::string_view kBodyEnd = "\r\n\r\n";

std::string OnOneLine(std::string_view value) {
  std::string line(value);
  std::ranges::replace_if(
      line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return line;
}

std::string SystemCharset() {
  return std::string(CharsetForCodePage(AnsiCodePage()));
}

// The serial number keeps the boundaries of one message apart.
std::string MakeMimeBoundary() {
  static unsigned serial = 0;
  return Format("====_TOLVEX_MAIL_PART_%X.%X.%X_====", ProcessNumber(), Milliseconds(), ++serial);
}

bool IsPresent(const std::optional<MimePart>& part) {
  return part && !part->empty();
}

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
    } else if (is_rich) {
      const std::string outer =
          openMultipart("related;\r\n\ttype=\"multipart/alternative\";\r\n\t", "", kPreamble);
      has_items ? writeAlternative() : writeNestedRelated();
      writeItems(outer);
    } else if (IsPresent(parts_.text)) {
      writeText("text/plain", parts_.text);
    } else {
      writeTextHeaders("text/plain", parts_.text);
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
    std::string boundary = MakeMimeBoundary();
    put("Content-Type: multipart/", before, "boundary=\"", boundary, "\"", after, "\r\n\r\n");
    put(preamble);
    writeDelimiter(boundary);
    return boundary;
  }

  void writeDelimiter(std::string_view boundary) { put("--", boundary, kCrLf); }
  void writeClosingDelimiter(std::string_view boundary) { put("--", boundary, "--\r\n\r\n"); }

  void writeNestedRelated() {
    const std::string boundary =
        openMultipart("related;\r\n\t", ";\r\n\ttype=\"multipart/alternative\"");
    writeAlternative();
    writeItems(boundary);
  }

  void writeAlternative() {
    const std::string boundary = openMultipart("alternative;\r\n\t", "");
    writeText("text/plain", parts_.text);
    writeDelimiter(boundary);
    writeText("text/html", parts_.html);
    writeClosingDelimiter(boundary);
  }

  void writeTextHeaders(std::string_view type, const std::optional<MimePart>& part) {
    put("Content-Type: ", type, "; charset=\"", SystemCharset(), "\"\r\n");
    writeEncoding(part ? part->encoding : TransferEncoding::kBinary);
    put(kCrLf);
  }

  void writeText(std::string_view type, std::optional<MimePart>& part) {
    writeTextHeaders(type, part);
    part ? copyBody(*part) : put(kBodyEnd);
  }

  void writeItems(std::string_view boundary) {
    for (MimePart& item : parts_.html_items) {
      openFilePart(boundary, item, item.itemName());
      put("Content-ID: <", OnOneLine(item.contentId().value_or(item.name)), ">\r\n\r\n");
      copyBody(item);
    }
    writeClosingDelimiter(boundary);
  }

  void writeAttachments(std::string_view boundary) {
    for (MimePart& attachment : parts_.attachments) {
      openFilePart(boundary, attachment, attachment.name);
      put("Content-Disposition: attachment; filename=\"", OnOneLine(attachment.name), "\"\r\n\r\n");
      copyBody(attachment);
    }
    writeClosingDelimiter(boundary);
  }

  void openFilePart(std::string_view boundary, const MimePart& part, std::string_view name) {
    writeDelimiter(boundary);
    put("Content-Type: ", OnOneLine(part.content_type), "; name=\"", OnOneLine(name), "\"\r\n");
    writeEncoding(part.encoding);
  }

  void writeEncoding(TransferEncoding encoding) {
    put("Content-Transfer-Encoding: ", TransferEncodingName(encoding), kCrLf);
  }

  void copyBody(MimePart& part) {
    const std::string_view body = part.body(source_);
    part.start = out_.size();
    part.end = part.start + body.size();
    put(body, kBodyEnd);
  }

  std::string_view source_;
  MimeStructure& parts_;
  std::string& out_;
};

}  // namespace

std::string WriteMailHeaders(const MailHeaders& headers) {
  std::string out;
  const auto write_line = [&out](std::string_view field, const std::optional<std::string>& value) {
    if (value) out.append(field).append(OnOneLine(*value)).append(kCrLf);
  };
  const auto encoded_word = [](std::string_view text) {
    return "=?" + SystemCharset() + "?B?" + Base64Encode(AsBytes(text)) + "?=";
  };
  write_line("From: ", headers.from.value_or(" "));
  write_line("To: ", headers.to.value_or(" "));
  write_line("Reply-To: ", headers.reply_to);
  write_line("CC: ", headers.cc);
  write_line("BCC: ", headers.bcc);
  write_line("Subject: ", headers.subject ? encoded_word(*headers.subject) : "");
  write_line("Date: ", headers.date);
  write_line("MIME-Version: ", "1.0");
  write_line("X-Mailer: ", "Tolvex.Nuvel");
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
