#include "net/mime/mime_structure.h"

#include "base/ascii.h"
#include "base/format.h"
#include "net/mime/header_fields.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr char kContentIdSeparator = '*';

constexpr std::string_view kContentType = "Content-Type: ";
constexpr std::string_view kContentDisposition = "Content-Disposition: ";

// Far more than mailers use, and little enough for the stack.
constexpr int kMaxNesting = 32;

// A boundary line, from the CR LF before it up to the CR LF after it.
struct Delimiter {
  size_t start;
  size_t end;
  bool closing;
};

std::optional<Delimiter> FindDelimiter(std::string_view text, size_t from,
                                       std::string_view boundary) {
  constexpr std::string_view kLead = "\r\n--";
  for (size_t at = text.find(kLead, from); at != kNone; at = text.find(kLead, at + 1)) {
    std::string_view rest = text.substr(at + kLead.size());
    if (!StartsWithIgnoringCase(rest, boundary)) continue;
    rest.remove_prefix(boundary.size());
    const bool closing = rest == "--" || rest.starts_with("--\r\n");
    if (closing || rest.starts_with(kCrLf)) {
      return Delimiter{at, text.size() - rest.size(), closing};
    }
  }
  return std::nullopt;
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

    // Our own writer puts a line end of its own after each child. Other mailers do not.
    const std::string_view body = message_.substr(body_start, end - body_start);
    if (depth > 0 && body.ends_with(kCrLf)) end -= kCrLf.size();
    addLeaf(headers, type.value_or("application/octet-stream"), body_start, end);
  }

  void parseChildren(size_t body_start, size_t end, std::string_view boundary, int depth) {
    const std::string_view text = message_.substr(0, end);
    // The first delimiter may share its CR LF with the blank line after the headers.
    auto before = FindDelimiter(text, body_start - kCrLf.size(), boundary);
    while (before && !before->closing) {
      const auto after = FindDelimiter(text, before->end, boundary);
      const size_t child_start = before->end + kCrLf.size();
      if (after && child_start < after->start) parseMimePart(child_start, after->start, depth);
      before = after;
    }
  }

  void addLeaf(std::string_view headers, std::string_view type, size_t start, size_t end) {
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
    auto name = ReadHeaderParameter(headers, "name", kContentType);

    if (is_inline && !structure_.html && EqualsIgnoringCase(type, "text/html")) {
      structure_.html = part_named("");
    } else if (is_inline && structure_.html && name) {
      const auto id = ReadHeaderField(headers, "Content-ID: ");
      if (id) name = JoinHtmlItemName(*name, WithoutAngleBrackets(*id));
      structure_.html_items.push_back(part_named(*name));
    } else if (is_inline && !structure_.text && StartsWithIgnoringCase(type, "text/")) {
      structure_.text = part_named("");
    } else {
      if (!name) name = ReadHeaderParameter(headers, "filename", kContentDisposition);
      if (!name) name = Format("attachment %zu", structure_.attachments.size() + 1);
      structure_.attachments.push_back(part_named(*name));
    }
  }

  std::string_view message_;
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
