// Writing a message: its header block, and its body in the layout that its parts call for.
//
// No value can add a header: a CR, LF or NUL in one is written as a space. Every header line that
// is made here is folded, and what is not ASCII in a subject, a display name or a file name goes
// into encoded words in the charset of the ANSI code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/mime/mime_structure.h"

namespace tolvex {

inline constexpr std::string_view kMailerName = "Tolvex.Nuvel";

// Written beside X-Mailer by this version, whose bodies are exact; messages of the earlier ones
// have the X-Mailer alone (see mime_structure.h).
inline constexpr std::string_view kExactBodiesField = "X-Nuvel-Bodies: ";
inline constexpr std::string_view kExactBodies = "exact";

// Decoded, in the ANSI code page.
struct MailHeaders {
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  std::optional<std::string> to;
  std::optional<std::string> subject;
  std::optional<std::string> cc;
  std::optional<std::string> bcc;
  std::optional<std::string> date;
  int32_t priority = 0;
};

// Every header but those of the content, which open the body.
std::string WriteMailHeaders(const MailHeaders& headers);

// Appends the body to `out`, from its Content-Type line on. The parts' encoded bytes are copied
// from `source`, and their ranges are changed to their new places in `out`.
void WriteMailBody(std::string_view source, MimeStructure& structure, std::string& out);

}  // namespace tolvex
