#include "net/mime/header_fields.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/text_codecs/header_word.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsContinuation(std::string_view line) {
  return line.starts_with(' ') || line.starts_with('\t');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view SkipSpaces(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view TrimSpaces(std::string_view text) {
  text = SkipSpaces(text);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The parameters that a field gives for one name: the plain value, and the pieces of RFC 2231.
struct ParameterValues {
  std::optional<std::string> plain;
  std::vector<std::pair<std::string, bool>> pieces;  // by number; the flag marks percent-encoding
};

// "name*" is piece 0 encoded; "name*3" is piece 3 as it stands; "name*3*" is piece 3 encoded.
void AddParameter(ParameterValues& values, std::string_view attribute, std::string value) {
  if (attribute.empty()) {
    values.plain = std::move(value);
    return;
  }
  const bool encoded = attribute.ends_with('*');
  attribute = attribute.substr(1, attribute.size() - 1 - (encoded && attribute.size() > 1));
  size_t number = 0;
  for (const char digit : attribute) {
    if (DigitValue(digit) > 9 || number > 1000) return;
    number = number * 10 + DigitValue(digit);
  }
  if (values.pieces.size() <= number) values.pieces.resize(number + 1);
  values.pieces[number] = {std::move(value), encoded};
}

// The pieces from 0 up to the first that is missing, joined; the first names the charset.
std::optional<std::string> JoinPieces(const ParameterValues& values) {
  if (values.pieces.empty() || (values.pieces[0].first.empty() && !values.pieces[0].second)) {
    return std::nullopt;
  }
  std::string charset;
  std::string bytes;
  for (size_t number = 0; number < values.pieces.size(); ++number) {
    std::string_view piece = values.pieces[number].first;
    const bool encoded = values.pieces[number].second;
    if (number > 0 && piece.empty() && !encoded) break;
    if (number == 0 && encoded) {
      const size_t charset_end = piece.find('\'');
      const size_t language_end = piece.find('\'', charset_end + 1);
      if (charset_end != kNone && language_end != kNone) {
        charset = piece.substr(0, charset_end);
        piece.remove_prefix(language_end + 1);
      }
    }
    bytes += encoded ? HexEscapesDecoded(piece, '%') : std::string(piece);
  }
  return charset.empty() ? bytes : CharsetToAnsi(bytes, charset);
}

// Removes a line from the front of the text and returns it without its line end.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find(kCrLf));
  text.remove_prefix(std::min(line.size() + kCrLf.size(), text.size()));
  return line;
}

// A group (RFC 5322, 3.4), "name: a@x, b@x;", is one entry of a list, or else its mailboxes are.
std::vector<std::string_view> SplitAddresses(std::string_view list, bool into_groups) {
  std::vector<std::string_view> addresses;
  const auto add = [&addresses](std::string_view address) {
    address = TrimBlanks(address);
    if (!address.empty()) addresses.push_back(address);
  };
  bool quoted = false, in_angles = false;
  int comment_depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (quoted || comment_depth > 0) {
      if (c == '\\') ++i;
      if (quoted && c == '"') quoted = false;
      if (!quoted && c == '(') ++comment_depth;
      if (!quoted && c == ')') --comment_depth;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      comment_depth = 1;
    } else if (c == '<' || c == '>') {
      in_angles = c == '<';
    } else if (in_angles) {
      continue;
    } else if (c == ',' || (into_groups && c == ';')) {
      add(list.substr(start, i - start));
      start = i + 1;
    } else if (into_groups && c == ':') {
      start = i + 1;  // the group's name
    }
  }
  add(list.substr(start));
  return addresses;
}

// The text outside its comments, which may nest, and whose parentheses a quoted string hides.
std::string WithoutComments(std::string_view text) {
  std::string kept;
  bool quoted = false;
  int comment_depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool escaped = c == '\\' && i + 1 < text.size() && (quoted || comment_depth > 0);
    if (comment_depth == 0 && !quoted && c == '(') {
      comment_depth = 1;
    } else if (comment_depth > 0) {
      if (escaped) ++i;
      if (!escaped && c == '(') ++comment_depth;
      if (!escaped && c == ')') --comment_depth;
    } else {
      kept += c;
      if (escaped) kept += text[++i];
      if (!escaped && c == '"') quoted = !quoted;
    }
  }
  return kept;
}

}  // namespace

size_t FindOutsideQuotes(std::string_view text, std::string_view characters, size_t from) {
  bool quoted = false;
  for (size_t i = from; i < text.size(); ++i) {
    if (quoted && text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && characters.find(text[i]) != kNone) {
      return i;
    }
  }
  return kNone;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t start = std::min(text.find_first_not_of(" \t"), text.size());
  text.remove_prefix(start);
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

std::optional<size_t> FindHeaderEnd(std::string_view text) {
  constexpr std::string_view kBlankLine = "\r\n\r\n";
  if (text.starts_with(kCrLf)) return kCrLf.size();
  const size_t blank_line = text.find(kBlankLine);
  if (blank_line == kNone) return std::nullopt;
  return blank_line + kBlankLine.size();
}

std::optional<std::string> ReadHeaderField(std::string_view headers, std::string_view field) {
  while (!headers.empty()) {
    const std::string_view line = TakeLine(headers);
    if (!StartsWithIgnoringCase(line, field)) continue;

    std::string value(line.substr(field.size()));
    while (IsContinuation(headers)) value += TakeLine(headers);
    if (value.empty()) break;
    std::ranges::replace(value, '\t', ' ');
    return std::string(TrimSpaces(value));
  }
  return std::nullopt;
}

std::optional<std::string> ReadHeaderValue(std::string_view headers, std::string_view field) {
  const auto value = ReadHeaderField(headers, field);
  if (!value) return std::nullopt;
  return std::string(TrimSpaces(std::string_view(*value).substr(0, value->find(';'))));
}

std::optional<std::string> ReadHeaderParameter(std::string_view headers, std::string_view parameter,
                                               std::string_view field) {
  const std::string value = ReadHeaderField(headers, field).value_or("");
  ParameterValues values;
  for (size_t at = FindOutsideQuotes(value, ";"); at != kNone;) {
    const size_t next = FindOutsideQuotes(value, ";", at + 1);
    const std::string_view piece = std::string_view(value).substr(at + 1, next - at - 1);
    at = next;
    const size_t equals = piece.find('=');
    if (equals == kNone) continue;
    const std::string_view attribute = TrimSpaces(piece.substr(0, equals));
    if (!StartsWithIgnoringCase(attribute, parameter)) continue;
    const std::string_view rest = attribute.substr(parameter.size());
    if (!rest.empty() && !rest.starts_with('*')) continue;
    const std::string_view text = SkipSpaces(piece.substr(equals + 1));
    AddParameter(values, rest,
                 text.starts_with('"') ? Unquoted(text) : std::string(TrimSpaces(text)));
  }
  if (auto joined = JoinPieces(values)) return joined;
  return values.plain;
}

std::string Unquoted(std::string_view quoted) {
  std::string value;
  for (size_t i = 1; i < quoted.size() && quoted[i] != '"'; ++i) {
    if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
    value += quoted[i];
  }
  return value;
}

std::vector<std::string_view> SplitAddressList(std::string_view list) {
  return SplitAddresses(list, false);
}

std::vector<std::string_view> SplitMailboxes(std::string_view list) {
  return SplitAddresses(list, true);
}

std::string AddressOf(std::string_view mailbox) {
  const std::string address = WithoutComments(mailbox);
  const std::string_view text = address;
  const size_t open = FindOutsideQuotes(text, "<");
  if (open == kNone) return std::string(TrimBlanks(text));
  const std::string_view inside = text.substr(open + 1);
  return std::string(TrimBlanks(inside.substr(0, inside.find('>'))));
}

std::string FoldHeaderLine(std::string_view line) {
  constexpr size_t kFoldedLength = 78;
  constexpr size_t kMaxLength = 998;
  std::string folded;
  size_t lead = 0;  // a blank at the start of the current line that is not the text's own
  // The blank after the field's name stays on the first line.
  size_t first_fold = std::min(line.find(' '), line.size()) + 1;
  while (lead + line.size() > kFoldedLength) {
    const auto can_fold = [line, first_fold](size_t at) {
      return at >= first_fold && at < line.size() && IsBlank(line[at]) &&
             line.find_first_not_of(" \t", at) != kNone;
    };
    size_t fold = kNone;
    for (size_t at = std::min(kFoldedLength - lead, line.size() - 1); at > 0 && fold == kNone;
         --at) {
      if (can_fold(at)) fold = at;
    }
    for (size_t at = kFoldedLength - lead + 1; at <= kMaxLength - lead && fold == kNone; ++at) {
      if (can_fold(at)) fold = at;
    }
    const bool is_forced = fold == kNone;
    if (is_forced && lead + line.size() <= kMaxLength) break;
    if (is_forced) fold = kMaxLength - lead;
    folded.append(line.substr(0, fold)).append(kCrLf).append(is_forced ? " " : "");
    line.remove_prefix(fold);
    lead = is_forced ? 1 : 0;
    first_fold = 1;
  }
  return folded.append(line);
}

std::string WithoutHeaderField(std::string message, std::string_view field) {
  std::string kept;
  std::string_view rest = message;
  bool dropping = false;
  while (!rest.empty() && !rest.starts_with(kCrLf)) {
    const std::string_view line = rest.substr(0, std::min(rest.find('\n'), rest.size() - 1) + 1);
    if (line == "\n") break;
    if (!IsContinuation(line)) dropping = StartsWithIgnoringCase(line, field);
    if (!dropping) kept += line;
    rest.remove_prefix(line.size());
  }
  message.replace(0, message.size() - rest.size(), kept);
  return message;
}

}  // namespace tolvex
