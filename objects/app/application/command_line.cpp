#include "objects/app/application/command_line.h"

#include <algorithm>
#include <optional>

namespace tolvex {
namespace {

// Takes the item, and the character that ends it, off the text.
std::optional<std::string_view> NextCommandLineToken(std::string_view& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == text.npos) return std::nullopt;

  const bool quoted = text[start] == '"' || text[start] == '\'';
  const char terminator = quoted ? text[start] : ' ';
  text.remove_prefix(quoted ? start + 1 : start);
  const std::string_view item = text.substr(0, text.find(terminator));
  text.remove_prefix(std::min(item.size() + 1, text.size()));
  return item;
}

}  // namespace

std::vector<std::string> CommandLineItems(std::string_view line) {
  NextCommandLineToken(line);
  std::vector<std::string> items;
  while (const std::optional<std::string_view> item = NextCommandLineToken(line)) {
    if (!item->empty()) items.emplace_back(*item);
  }
  return items;
}

}  // namespace tolvex
