// Reading the header block of a message or of one of its parts (RFC 822, RFC 2045).
//
// A field's name is given with its colon and space, as in "Subject: ", and matches in any case, but
// only at the start of a line. Lines end in CR LF; a CR or an LF alone is an ordinary byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

inline constexpr std::string_view kCrLf = "\r\n";

inline bool HasLineBreak(std::string_view text) {
  return text.find_first_of(kCrLf) != std::string_view::npos;
}

// The offset just after the blank line that ends the headers, or nothing when there is none.
std::optional<size_t> FindHeaderEnd(std::string_view text);

// The field's value, unfolded and trimmed. Nothing when the field is missing or has no text at all.
std::optional<std::string> ReadHeaderField(std::string_view headers, std::string_view field);

// The same, up to its first ';' and without the blanks before it, as in "text/html ; charset=x".
std::optional<std::string> ReadHeaderValue(std::string_view headers, std::string_view field);

// The value of one of the field's parameters (RFC 2045), without its quotes and escapes. A value
// in the form of RFC 2231, whole or in numbered pieces, is decoded from its charset into the ANSI
// code page, and is preferred to a plain one.
std::optional<std::string> ReadHeaderParameter(std::string_view headers, std::string_view parameter,
                                               std::string_view field);

// A quoted string without its quotes and escapes, up to its closing quote or the end.
std::string Unquoted(std::string_view quoted);

// Where the first of the characters stands outside quoted strings, or npos.
size_t FindOutsideQuotes(std::string_view text, std::string_view characters, size_t from = 0);

// The text without the blanks and TABs around it.
std::string_view TrimBlanks(std::string_view text);

// The addresses of a list, split at the commas outside quotes, angle brackets and comments, each
// without the blanks around it. Empty ones are left out.
std::vector<std::string_view> SplitAddressList(std::string_view list);

// The mailboxes of a list, as SplitAddressList gives them, but with those of a group (RFC 5322,
// 3.4: "name: a@x, b@x;") taken out of it, and the group's name and end left out.
std::vector<std::string_view> SplitMailboxes(std::string_view list);

// The address alone, outside the comments: what stands in the angle brackets, or else the text.
std::string AddressOf(std::string_view mailbox);

// One header line, without its CR LF, folded (RFC 5322, 2.2.3) at blanks, so that no line is
// longer than 78 characters where a blank allows it. Only a run of 998 characters without one is
// broken where it stands, with a blank that was not there.
std::string FoldHeaderLine(std::string_view line);

// The message without the header lines that start with `field`, and without their continuations.
// Here an LF alone ends a line too, since the programs that receive the message may think so.
std::string WithoutHeaderField(std::string message, std::string_view field);

}  // namespace tolvex
