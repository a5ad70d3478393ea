#include "net/mime/mime_structure.h"

#include "base/ascii.h"
#include "base/format.h"
#include "base/text_codecs/header_word.h"
#include "net/mime/header_fields.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr char kContentIdSeparator = '*';

constexpr std::string_view kContentType = "Content-Type: ";
constexpr std::string_view kContentDisposition = "Content-Disposition: ";

// Far more than mailers use, and little enough for the stack.
constexpr int kMaxNesting = 32;

// A boundary line, from the CR LF before it to the start of the next part.
struct Delimiter {
  size_t start;
  size_t end;
  bool closing;
};

// A delimiter line may end in blanks (RFC 2046, 5.1.1).
std::optional<Delimiter> FindDelimiter(std::string_view text, size_t from,
                                       std::string_view boundary) {
  constexpr std::string_view kLead = "\r\n--";
  for (size_t at = text.find(kLead, from); at != kNone; at = text.find(kLead, at + 1)) {
    std::string_view rest = text.substr(at + kLead.size());
    if (!StartsWithIgnoringCase(rest, boundary)) continue;
    rest.remove_prefix(boundary.size());
    const bool closing = rest.starts_with("--");
    if (closing) rest.remove_prefix(2);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.starts_with(kCrLf)) {
      rest.remove_prefix(kCrLf.size());
    } else if (!closing || !rest.empty()) {
      continue;
    }
    return Delimiter{at, text.size() - rest.size(), closing};
  }
  return std::nullopt;
}

// The lines of the fields that describe the content, from the header block of a whole message.
std::string ContentFields(std::string_view headers) {
  std::string fields;
  bool keeping = false;
  while (!headers.empty()) {
    const size_t line_end = headers.find(kCrLf);
    const size_t length = line_end == kNone ? headers.size() : line_end + kCrLf.size();
    const std::string_view line = headers.substr(0, length);
    headers.remove_prefix(length);
    if (line == kCrLf) break;
    if (!line.starts_with(' ') && !line.starts_with('\t')) {
      keeping = StartsWithIgnoringCase(line, "Content-");
    }
    if (keeping) fields += line;
  }
  if (!fields.empty() && !fields.ends_with(kCrLf)) fields += kCrLf;
  return fields;
}

// "multipart" of "multipart/mixed", and the whole of a type that names no subtype.
std::string_view MediaTypeOf(std::string_view content_type) {
  return content_type.substr(0, content_type.find('/'));
}

std::string_view WithoutAngleBrackets(std::string_view id) {
  if (const size_t open = id.find('<'); open != kNone) id.remove_prefix(open + 1);
  return id.substr(0, id.rfind('>'));
}

class MimeParser {
 public:
  explicit MimeParser(std::string_view message) : message_(message) {}

  MimeStructure parse() && {
    const std::string_view headers = message_.substr(0, FindHeaderEnd(message_).value_or(0));
    earlier_version_ = ReadHeaderField(headers, "X-Mailer: ") == "Tolvex.Nuvel" &&
                       !ReadHeaderField(headers, "X-Nuvel-Bodies: ");
    parseMimePart(0, message_.size(), 0);
    return std::move(structure_);
  }

 private:
  void parseMimePart(size_t start, size_t end, int depth) {
    // A child without a body shares the end of its blank line with the next delimiter.
    const size_t reach = end + (depth > 0 ? kCrLf.size() : 0);
    const auto header_size = FindHeaderEnd(message_.substr(start, reach - start));
    if (!header_size) return;
    const std::string_view headers = message_.substr(start, *header_size);
    const size_t body_start = std::min(start + *header_size, end);

    const auto type = ReadHeaderValue(headers, kContentType);
    if (type && EqualsIgnoringCase(MediaTypeOf(*type), "multipart")) {
      const auto boundary = ReadHeaderParameter(headers, "boundary", kContentType);
      if (boundary && depth < kMaxNesting) parseChildren(body_start, end, *boundary, depth + 1);
      return;
    }

    const std::string_view body = message_.substr(body_start, end - body_start);
    if (earlier_version_ && depth == 0 && body.ends_with("\r\n\r\n")) end -= kCrLf.size();
    if (earlier_version_ && depth > 0 && body == kCrLf) end = body_start;
    MimePart& part = addLeaf(headers, type.value_or("application/octet-stream"), body_start, end);
    part.headers =
        depth == 0 ? ContentFields(headers) : std::string(headers.substr(0, headers.size() - 2));
  }

  void parseChildren(size_t body_start, size_t end, std::string_view boundary, int depth) {
    const std::string_view text = message_.substr(0, end);
    // The first delimiter may share its CR LF with the blank line after the headers.
    auto before = FindDelimiter(text, body_start - kCrLf.size(), boundary);
    while (before && !before->closing) {
      // A child without a body shares its blank line's CR LF with the next delimiter.
      const auto after = FindDelimiter(text, before->end - kCrLf.size(), boundary);
      // A part that no delimiter closes runs to the end, but for the line end that the missing
      // delimiter would have taken, as other mailers read it.
      const size_t unclosed_end = text.size() - (text.ends_with(kCrLf) ? kCrLf.size() : 0);
      const size_t child_start = before->end, child_end = after ? after->start : unclosed_end;
      if (child_start < child_end || (!after && child_start == child_end)) {
        parseMimePart(child_start, child_end, depth);
      }
      before = after;
    }
  }

  MimePart& addLeaf(std::string_view headers, std::string_view type, size_t start, size_t end) {
    const TransferEncoding encoding =
        TransferEncodingCode(ReadHeaderField(headers, "Content-Transfer-Encoding: ").value_or(""));
    const auto part_named = [&](std::string_view name) {
      MimePart part = MakeMimePart(encoding, type, name);
      part.start = start;
      part.end = end;
      return part;
    };
    const bool is_inline = !EqualsIgnoringCase(
        ReadHeaderValue(headers, kContentDisposition).value_or(""), "attachment");
    auto name = FileName(headers, "name", kContentType);

    if (is_inline && !structure_.html && EqualsIgnoringCase(type, "text/html")) {
      return structure_.html.emplace(part_named(""));
    }
    if (is_inline && structure_.html && name) {
      const auto id = ReadHeaderField(headers, "Content-ID: ");
      if (id) name = JoinHtmlItemName(*name, WithoutAngleBrackets(*id));
      return structure_.html_items.emplace_back(part_named(*name));
    }
    if (is_inline && !structure_.text && StartsWithIgnoringCase(type, "text/")) {
      return structure_.text.emplace(part_named(""));
    }
    if (!name) name = FileName(headers, "filename", kContentDisposition);
    if (!name) name = Format("attachment %zu", structure_.attachments.size() + 1);
    return structure_.attachments.emplace_back(part_named(*name));
  }

  // Mailers write a name that is not ASCII in the form of RFC 2231, or as encoded words.
  static std::optional<std::string> FileName(std::string_view headers, std::string_view parameter,
                                             std::string_view field) {
    const auto name = ReadHeaderParameter(headers, parameter, field);
    if (!name) return std::nullopt;
    return DecodeHeaderWords(*name);
  }

  std::string_view message_;
  bool earlier_version_ = false;
  MimeStructure structure_;
};

}  // namespace

std::string_view TransferEncodingName(TransferEncoding encoding) {
  constexpr std::string_view kNames[] = {"binary", "quoted-printable", "base64"};
  return kNames[static_cast<size_t>(encoding)];
}

TransferEncoding TransferEncodingCode(std::string_view name) {
  using enum TransferEncoding;
  for (const TransferEncoding encoding : {kQuotedPrintable, kBase64}) {
    if (EqualsIgnoringCase(name, TransferEncodingName(encoding))) return encoding;
  }
  return kBinary;
}

std::string_view MimePart::itemName() const {
  return std::string_view(name).substr(0, name.find(kContentIdSeparator));
}

std::optional<std::string_view> MimePart::contentId() const {
  const size_t separator = name.find(kContentIdSeparator);
  if (separator == kNone) return std::nullopt;
  return std::string_view(name).substr(separator + 1);
}

MimePart MakeMimePart(TransferEncoding encoding, std::string_view content_type,
                      std::string_view name) {
  return {encoding, std::string(content_type.substr(0, MimePart::kMaxTextLength)),
          std::string(name.substr(0, MimePart::kMaxTextLength))};
}

std::string JoinHtmlItemName(std::string_view file_name, std::string_view content_id) {
  return std::string(file_name) + kContentIdSeparator + std::string(content_id);
}

MimeStructure ParseMimeStructure(std::string_view message) {
  return MimeParser(message).parse();
}

}  // namespace tolvex
