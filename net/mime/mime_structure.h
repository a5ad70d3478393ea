// Where a message's text, HTML, inline items and attachments lie in its raw bytes.
//
// Parsing never fails: whatever lacks a header end or a boundary is left out, and a last part that
// no closing delimiter ends runs to the end of its parent. Every range lies within the message.
//
// A body is what RFC 2046 makes it: all up to the CR LF before the next delimiter, which belongs to
// the delimiter. Earlier versions of this program wrote two CR LF pairs after each body, and their
// messages (X-Mailer "Tolvex.Nuvel" with no "X-Nuvel-Bodies: exact" beside it) are read as they
// meant them: the first pair ends the body, and a body of that pair alone is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

enum class TransferEncoding { kBinary, kQuotedPrintable, kBase64 };

// Any encoding that is not known, such as "7bit", counts as binary.
TransferEncoding TransferEncodingCode(std::string_view name);
std::string_view TransferEncodingName(TransferEncoding encoding);

struct MimePart {
  // Longer content types and names are cut.
  static constexpr size_t kMaxTextLength = 259;

  TransferEncoding encoding = TransferEncoding::kBinary;
  std::string content_type;
  std::string name;  // a file name; for an HTML item it goes on with '*' and the content id
  // The part's own header lines, each with its CR LF, when it was read from a message. Such a part
  // is written with them again; one that was made here is labelled anew.
  std::optional<std::string> headers;
  size_t start = 0;
  size_t end = 0;

  bool empty() const { return start == end; }
  std::string_view body(std::string_view message) const {
    return message.substr(start, end - start);
  }

  // The two halves of an HTML item's name.
  std::string_view itemName() const;
  std::optional<std::string_view> contentId() const;
};

MimePart MakeMimePart(TransferEncoding encoding, std::string_view content_type,
                      std::string_view name);
std::string JoinHtmlItemName(std::string_view file_name, std::string_view content_id);

struct MimeStructure {
  std::optional<MimePart> text;
  std::optional<MimePart> html;
  std::vector<MimePart> html_items;
  std::vector<MimePart> attachments;
};

MimeStructure ParseMimeStructure(std::string_view message);

}  // namespace tolvex
