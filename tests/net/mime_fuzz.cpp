// Any bytes parse to ranges within them, and rewriting the body keeps every part's bytes.
#include <cstdlib>

#include "base/bytes.h"
#include "net/mime/header_fields.h"
#include "net/mime/mime_writer.h"

namespace tolvex {
namespace {

// The text and the HTML each take a slot even when absent, as an empty default part, so two lists
// from one structure line up entry by entry. The views point into message, which must outlive
// them.
std::vector<std::string_view> Bodies(const MimeStructure& structure, std::string_view message) {
  std::vector<std::string_view> bodies;
  const auto add = [&](const MimePart& part) {
    if (part.start > part.end || part.end > message.size()) std::abort();
    bodies.push_back(part.body(message));
  };
  add(structure.text.value_or(MimePart()));
  add(structure.html.value_or(MimePart()));
  for (const MimePart& item : structure.html_items) add(item);
  for (const MimePart& attachment : structure.attachments) add(attachment);
  return bodies;
}

void CheckMessage(std::string_view message) {
  if (WithoutHeaderField(std::string(message), "BCC:").size() > message.size()) std::abort();
  MimeStructure structure = ParseMimeStructure(message);
  const auto bodies = Bodies(structure, message);
  std::string rewritten;
  WriteMailBody(message, structure, rewritten);
  // After the write the ranges in structure must hold in rewritten. The views compare by content,
  // not by address.
  if (Bodies(structure, rewritten) != bodies) std::abort();
  // Called for its range checks alone; the list is dropped.
  Bodies(ParseMimeStructure(rewritten), rewritten);
}

}  // namespace
}  // namespace tolvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::CheckMessage(tolvex::AsText({data, size}));
  return 0;
}
