// Reading the header block of a message or of one of its parts (RFC 822, RFC 2045).
//
// A field's name is given with its colon and space, as in "Subject: ", and matches in any case, but
// only at the start of a line. Lines end in CR LF; a CR or an LF alone is an ordinary byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

inline constexpr std::string_view kCrLf = "\r\n";

inline bool HasLineBreak(std::string_view text) {
  return text.find_first_of(kCrLf) != std::string_view::npos;
}

// The offset just after the blank line that ends the headers, or nothing when there is none.
std::optional<size_t> FindHeaderEnd(std::string_view text);

// The field's value, unfolded and trimmed. Nothing when the field is missing or has no text at all.
std::optional<std::string> ReadHeaderField(std::string_view headers, std::string_view field);

// The same, up to its first ';'.
std::optional<std::string> ReadHeaderValue(std::string_view headers, std::string_view field);

// What follows `parameter=` in the field, without its quotes.
std::optional<std::string> ReadHeaderParameter(std::string_view headers, std::string_view parameter,
                                               std::string_view field);

// The message without the header lines that start with `field`, and without their continuations.
// Here an LF alone ends a line too, since the programs that receive the message may think so.
std::string WithoutHeaderField(std::string message, std::string_view field);

}  // namespace tolvex
