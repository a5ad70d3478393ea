#include "net/mime/header_fields.h"

#include <algorithm>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsContinuation(std::string_view line) {
  return line.starts_with(' ') || line.starts_with('\t');
}

std::string_view SkipSpaces(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view TrimSpaces(std::string_view text) {
  text = SkipSpaces(text);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Removes a line from the front of the text and returns it without its line end.
std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find(kCrLf));
  text.remove_prefix(std::min(line.size() + kCrLf.size(), text.size()));
  return line;
}

}  // namespace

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
  return value->substr(0, value->find(';'));
}

std::optional<std::string> ReadHeaderParameter(std::string_view headers, std::string_view parameter,
                                               std::string_view field) {
  const std::string value = ReadHeaderField(headers, field).value_or("");
  std::string_view rest = value;
  do {
    const size_t found = FindTextNoCase(rest, parameter);
    if (found == kNone) return std::nullopt;
    rest = SkipSpaces(rest.substr(found + parameter.size()));
  } while (!rest.starts_with('='));

  rest = SkipSpaces(rest.substr(1));
  if (!rest.starts_with('"')) return std::string(TrimSpaces(rest.substr(0, rest.find(';'))));
  rest.remove_prefix(1);
  return std::string(rest.substr(0, rest.find('"')));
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
