// One mail message: its raw bytes in a temporary file, its decoded headers and its MIME layout.
//
// The bytes are in memory only during a call, and the file is held by a handle of the system rather
// than a C stream, so a script can hold a whole mailbox. A change is made in a new file that then
// takes the old one's place: when a file fails, the message stays as it was, and the call says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/mime/mail_system.h"
#include "net/mime/mime_structure.h"
#include "net/mime/mime_writer.h"

namespace tolvex {

class MailMessage {
 public:
  using BodyText = std::optional<MimePart> MimeStructure::*;  // the text or the HTML
  using PartList = std::vector<MimePart> MimeStructure::*;    // the attachments or the HTML items

  // An empty message, or null when no temporary file can be made.
  static std::unique_ptr<MailMessage> Create();

  const MailHeaders& headers() const { return headers_; }
  MailHeaders& changeHeaders();
  const MimeStructure& structure() const { return structure_; }

  // The length of the stored bytes, and after a change that of a new header block too.
  size_t size() const;

  // Takes the headers and the parts from a raw message.
  bool assign(std::string_view raw);
  bool load(const std::string& path);

  // The whole message: as it was loaded, byte for byte, or after any change written anew.
  std::optional<std::string> asText();
  bool save(const std::string& path);

  std::optional<std::string> readDecodedPart(const MimePart& part) const;

  // Makes no file for an empty part.
  bool saveDecodedPart(const MimePart& part, const std::string& path) const;

  bool setText(BodyText which, std::string_view text);

  // A file that cannot be read is listed all the same, with an empty body.
  bool addAttachment(const std::string& path, std::string_view content_type);
  bool addHtmlItem(const std::string& path, std::string_view content_type,
                   std::string_view content_id);

  // The index must be in range.
  bool removePart(PartList list, size_t index);

 private:
  explicit MailMessage(std::unique_ptr<ScratchFile> file) : file_(std::move(file)) {}

  std::optional<std::string> read(size_t start, size_t end) const;
  bool store(std::string_view raw, MimeStructure structure);
  bool addFile(PartList list, const std::string& path, MimePart part);
  bool rebuildBody(MimeStructure structure, std::string_view new_body = "");

  std::unique_ptr<ScratchFile> file_;
  size_t file_size_ = 0;
  MimeStructure structure_;
  MailHeaders headers_;
  bool dirty_ = false;  // the file's header block is missing or out of date
};

}  // namespace tolvex
