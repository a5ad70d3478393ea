/*
 * Keeps an INI file as a list of sections, each with its header line and the lines below it, and
 * writes it out again as text. The first section has no header and holds whatever comes before the
 * first one that does; it is there even for an empty text. The index leads from a folded name to a
 * position in the list, so adding or removing sections has to keep the two in step. Both the edits
 * and the lookups go through it.
 */
#include "objects/system/registry/ini_text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/ascii.h"

namespace tolvex {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The one form in which section names and keys are compared: " Scores " and "scores" both become
// "scores".
std::string Folded(std::string_view name) {
  return ToLowerAscii(TrimmedBlanks(name));
}

// The name of the section that the line opens, or nothing when it opens none.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimmedBlanks(line);
  // The last bracket closes the name, so "[a]b]" opens "a]b", and what follows that bracket is
  // ignored.
  const size_t end = line.rfind(']');
  if (!line.starts_with('[') || end == std::string_view::npos) return std::nullopt;
  return line.substr(1, end - 1);
}

// The key must be folded already. A line without an equals sign counts as a key as a whole, so
// setValue can replace it and removeKey can remove it. A line that begins with a semicolon is a
// comment and never matches.
bool IsKeyLine(std::string_view line, std::string_view folded_key) {
  const std::string_view key = TrimmedBlanks(line.substr(0, line.find('=')));
  return !key.starts_with(';') && Folded(key) == folded_key;
}

bool IsBlank(const std::string& line) {
  return TrimmedBlanks(line).empty();
}

}  // namespace

IniText::IniText(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) {
    byte_order_mark_ = kUtf8Mark;
    text.remove_prefix(kUtf8Mark.size());
  }
  sections_.emplace_back();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed is taken as well, and a line feed at the very end does not
    // add an empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (SectionName(line)) {
      sections_.push_back({.header = std::string(line)});
    } else {
      sections_.back().lines.emplace_back(line);
    }
  }
  reindex();
}

void IniText::reindex() {
  index_.clear();
  // Starts at 1, as the section at 0 has no header to take a name from. Of two sections with the
  // same name, try_emplace keeps the first.
  for (size_t i = 1; i < sections_.size(); ++i) {
    index_.try_emplace(Folded(*SectionName(sections_[i].header)), i);
  }
}

IniText::Section* IniText::find(std::string_view section) {
  return const_cast<Section*>(std::as_const(*this).find(section));
}

const IniText::Section* IniText::find(std::string_view section) const {
  const auto found = index_.find(Folded(section));
  return found == index_.end() ? nullptr : &sections_[found->second];
}

// The reference holds only until another section is added or removed, as the list may then move
// its sections.
IniText::Section& IniText::findOrAdd(std::string_view section) {
  if (Section* const found = find(section)) return *found;
  // A blank line before it, as the profile functions leave one between sections.
  std::vector<std::string>& last = sections_.back().lines;
  if (sections_.size() > 1 && !last.empty() && !IsBlank(last.back())) last.emplace_back();
  // The size before the section is added is the position that it will have.
  index_.emplace(Folded(section), sections_.size());
  return sections_.emplace_back(Section{.header = '[' + std::string(TrimmedBlanks(section)) + ']'});
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<std::string>& lines = findOrAdd(section).lines;
  std::string line = std::string(TrimmedBlanks(key)) + '=' + std::string(value);
  const std::string folded_key = Folded(key);
  const auto same_key = [&](const std::string& old) { return IsKeyLine(old, folded_key); };
  if (const auto old = std::ranges::find_if(lines, same_key); old != lines.end()) {
    *old = std::move(line);
    return;
  }
  // After the last entry, and before the blank lines that part it from the next section.
  const auto last_entry = std::find_if_not(lines.rbegin(), lines.rend(), IsBlank).base();
  // With the lines "a=1" and "", the new line goes between them. In a section that is empty or all
  // blank it comes first.
  lines.insert(last_entry, std::move(line));
}

// Removes the first line with that key; a section or key that is not there changes nothing.
void IniText::removeKey(std::string_view section, std::string_view key) {
  Section* const found = find(section);
  if (!found) return;
  const std::string folded_key = Folded(key);
  const auto same_key = [&](const std::string& line) { return IsKeyLine(line, folded_key); };
  if (const auto old = std::ranges::find_if(found->lines, same_key); old != found->lines.end()) {
    found->lines.erase(old);
  }
}

void IniText::setSection(std::string_view section, const std::vector<std::string>& entries) {
  std::vector<std::string>& lines = findOrAdd(section).lines;
  // Noted before the lines are replaced, so that the section stays parted from the next one.
  const bool parted = !lines.empty() && IsBlank(lines.back());
  lines = entries;
  if (parted) lines.emplace_back();
}

// Every section of that name goes, as the profile functions remove them all.
void IniText::removeSection(std::string_view section) {
  const std::string folded = Folded(section);
  std::erase_if(sections_, [&](const Section& old) {
    // The lines before the first header stay, both because they have no name to compare and
    // because the rest of the class counts on their place at 0.
    return !old.header.empty() && Folded(*SectionName(old.header)) == folded;
  });
  // The sections after a removed one have moved up, so their old positions no longer hold.
  reindex();
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
  const Section* const found = find(section);
  if (!found) return std::nullopt;
  const std::string folded_key = Folded(key);
  for (const std::string& line : found->lines) {
    const size_t equals = line.find('=');
    // A line without an equals sign has no value and is passed over, even if it matches the key; a
    // later line may still give one.
    if (equals != std::string::npos && IsKeyLine(line, folded_key)) {
      return std::string(TrimmedBlanks(std::string_view(line).substr(equals + 1)));
    }
  }
  return std::nullopt;
}

// Lines that ended in a bare line feed, and a last one without any, come out with CR LF too. A
// byte order mark that was taken off on reading goes back in front.
std::string IniText::text() const {
  std::string text = byte_order_mark_;
  for (const Section& section : sections_) {
    if (!section.header.empty()) text.append(section.header).append("\r\n");
    for (const std::string& line : section.lines) text.append(line).append("\r\n");
  }
  return text;
}

}  // namespace tolvex
