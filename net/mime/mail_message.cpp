#include "net/mime/mail_message.h"

#include <cstdlib>

#include "base/file.h"
#include "base/path_text.h"
#include "base/text_codecs/base64.h"
#include "base/text_codecs/header_word.h"
#include "base/text_codecs/quoted_printable.h"
#include "net/mime/header_fields.h"

namespace tolvex {
namespace {

constexpr int32_t kNormalPriority = 3;

MailHeaders ParseMailHeaders(std::string_view raw) {
  const std::string_view block = raw.substr(0, FindHeaderEnd(raw).value_or(raw.size()));
  const auto decoded = [block](std::string_view field, auto decode) -> std::optional<std::string> {
    const auto value = ReadHeaderField(block, field);
    if (!value) return std::nullopt;
    return decode(*value);
  };
  const auto text = [&decoded](std::string_view field) {
    return decoded(field, DecodeHeaderWords);
  };
  const auto addresses = [&decoded](std::string_view field) {
    return decoded(field, DecodeAddressWords);
  };
  const auto priority = ReadHeaderField(block, "X-Priority: ");
  return {
      .from = addresses("From: "),
      .reply_to = addresses("Reply-To: "),
      .to = addresses("To: "),
      .subject = text("Subject: "),
      .cc = addresses("CC: "),
      .bcc = addresses("BCC: "),
      .date = text("Date: "),
      .priority = priority ? static_cast<int32_t>(std::strtol(priority->c_str(), nullptr, 10))
                           : kNormalPriority,
  };
}

// Mail servers disagree on whether an LF alone ends a line, and so on whether a dot after it must
// be doubled, or even ends the message. An escaped dot means the same to all of them.
std::string EscapeDotsAfterBareLineFeeds(std::string_view encoded) {
  std::string escaped;
  for (const char c : encoded) {
    if (c == '.' && escaped.ends_with('\n') && !escaped.ends_with(kCrLf)) {
      escaped += "=2E";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// A message kept in a file of a system whose lines end in LF alone has lost the CR of every line
// end. Where no CR is left in it at all, each LF stands for the CR LF of the wire; a file that
// holds even one CR keeps its bytes as they are.
std::string WithWireLineEnds(std::string_view raw) {
  if (raw.find('\r') != std::string_view::npos) return std::string(raw);
  std::string wire;
  wire.reserve(raw.size() + raw.size() / 32);
  for (const char c : raw) {
    if (c == '\n') wire += '\r';
    wire += c;
  }
  return wire;
}

}  // namespace

std::unique_ptr<MailMessage> MailMessage::Create() {
  auto file = ScratchFile::Create("");
  if (!file) return nullptr;
  return std::unique_ptr<MailMessage>(new MailMessage(std::move(file)));
}

MailHeaders& MailMessage::changeHeaders() {
  dirty_ = true;
  return headers_;
}

size_t MailMessage::size() const {
  return file_size_ + (dirty_ ? WriteMailHeaders(headers_).size() : 0);
}

bool MailMessage::assign(std::string_view raw) {
  if (!store(raw, ParseMimeStructure(raw))) return false;
  headers_ = ParseMailHeaders(raw);
  return true;
}

bool MailMessage::load(const std::string& path) {
  const auto raw = ReadWholeFile(path);
  return raw && assign(WithWireLineEnds(AsText(*raw)));
}

std::optional<std::string> MailMessage::asText() {
  auto stored = read(0, file_size_);
  if (!stored || !dirty_) return stored;

  MimeStructure structure = structure_;
  std::string raw = WriteMailHeaders(headers_);
  WriteMailBody(*stored, structure, raw);
  if (store(raw, std::move(structure))) dirty_ = false;
  return raw;
}

bool MailMessage::save(const std::string& path) {
  // Made first: a save that cannot be done leaves the message dirty.
  ReplacementFile file(path);
  if (!file) return false;
  const auto raw = asText();
  return raw && WriteAll(file.get(), AsBytes(*raw)) && file.commit();
}

std::optional<std::string> MailMessage::readDecodedPart(const MimePart& part) const {
  auto body = read(part.start, part.end);
  if (!body || part.encoding == TransferEncoding::kBinary) return body;
  if (part.encoding == TransferEncoding::kQuotedPrintable) return QuotedPrintableDecode(*body);
  return std::string(AsText(Base64Decode(*body)));
}

bool MailMessage::saveDecodedPart(const MimePart& part, const std::string& path) const {
  if (part.empty()) return false;
  const auto body = readDecodedPart(part);
  return body && WriteWholeFile(path, AsBytes(*body));
}

bool MailMessage::setText(BodyText which, std::string_view text) {
  std::string body = EscapeDotsAfterBareLineFeeds(QuotedPrintableEncodeText(text));
  // A message that ends in an LF alone would gain a CR LF on its way through SMTP.
  if (!body.empty() && !body.ends_with(kCrLf)) body += "=\r\n";

  MimeStructure structure = structure_;
  structure.*which = MimePart{.encoding = TransferEncoding::kQuotedPrintable,
                              .start = file_size_,
                              .end = file_size_ + body.size()};
  return rebuildBody(std::move(structure), body);
}

bool MailMessage::addAttachment(const std::string& path, std::string_view content_type) {
  return addFile(&MimeStructure::attachments, path,
                 MakeMimePart(TransferEncoding::kBase64, content_type, PathFileName(path)));
}

bool MailMessage::addHtmlItem(const std::string& path, std::string_view content_type,
                              std::string_view content_id) {
  const std::string name = JoinHtmlItemName(PathFileName(path), content_id);
  return addFile(&MimeStructure::html_items, path,
                 MakeMimePart(TransferEncoding::kBase64, content_type, name));
}

bool MailMessage::removePart(PartList list, size_t index) {
  MimeStructure structure = structure_;
  (structure.*list).erase((structure.*list).begin() + index);
  return rebuildBody(std::move(structure));
}

std::optional<std::string> MailMessage::read(size_t start, size_t end) const {
  return file_->read(start, end);
}

bool MailMessage::store(std::string_view raw, MimeStructure structure) {
  auto file = ScratchFile::Create(raw);
  if (!file) return false;
  file_ = std::move(file);
  file_size_ = raw.size();
  structure_ = std::move(structure);
  return true;
}

bool MailMessage::addFile(PartList list, const std::string& path, MimePart part) {
  const std::string body = Base64EncodeLines(ReadWholeFile(path).value_or(Bytes()));
  part.start = file_size_;
  part.end = file_size_ + body.size();
  MimeStructure structure = structure_;
  (structure.*list).push_back(std::move(part));
  return rebuildBody(std::move(structure), body);
}

// The structure's ranges count as if `new_body` followed the file's bytes.
bool MailMessage::rebuildBody(MimeStructure structure, std::string_view new_body) {
  auto source = read(0, file_size_);
  if (!source) return false;
  *source += new_body;
  std::string raw;
  WriteMailBody(*source, structure, raw);
  if (!store(raw, std::move(structure))) return false;
  dirty_ = true;
  return true;
}

}  // namespace tolvex
