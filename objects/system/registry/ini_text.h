// The text of an INI file, changed in memory as the profile functions would change it on disk.
//
// Every line that no change touches stays as it was, comments and blank lines among them. Sections
// and keys are found as the profile functions find them: the first of that name, ignoring the case
// of ASCII letters and the blanks around a name. A change costs what its own section holds, so
// that a file can be written whole once, however many changes it takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvex {

class IniText {
 public:
  explicit IniText(std::string_view text = {});

  // Adds the section at the end, and the key at the end of its section, when they are missing.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  void removeKey(std::string_view section, std::string_view key);
  // Its lines become the entries, each a "key=value" as the profile functions take them.
  void setSection(std::string_view section, const std::vector<std::string>& entries);
  void removeSection(std::string_view section);

  // What the line of that key holds after its equals sign, without the blanks around it. Nothing
  // when there is no such key.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Lines end in CR LF.
  std::string text() const;

 private:
  struct Section {
    std::string header;  // empty for the lines before the first section
    std::vector<std::string> lines;
  };

  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  Section& findOrAdd(std::string_view section);
  void reindex();

  std::string byte_order_mark_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // by folded name, the first of each
};

}  // namespace tolvex
