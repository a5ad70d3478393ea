// Regular expressions over UTF-16 code units, compiled and matched by Boost.Regex.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// Where a match and its groups lie, as positions in the whole text. Group 0 is the match itself.
class Match {
 public:
  struct Span {
    size_t begin = 0;
    size_t end = 0;

    bool empty() const { return begin == end; }
    std::u16string_view of(std::u16string_view text) const {
      return text.substr(begin, end - begin);
    }
  };

  Match() = default;
  explicit Match(std::vector<std::optional<Span>> groups) : groups_(std::move(groups)) {}

  explicit operator bool() const { return !groups_.empty(); }

  Span whole() const { return *groups_.front(); }

  // Nothing for a group that took no part, or that the pattern lacks.
  std::optional<Span> group(size_t n) const {
    return n < groups_.size() ? groups_[n] : std::nullopt;
  }

  // The number of groups before the first that took no part, group 0 among them.
  size_t leadingGroups() const;

 private:
  std::vector<std::optional<Span>> groups_;
};

// A text in the form that the library reads, made once for any number of searches.
class Subject {
 public:
  explicit Subject(std::u16string_view text);

  // From `position` up to the next U+0000, which no search goes past.
  std::wstring_view searchableFrom(size_t position) const;

 private:
  std::wstring wide_;
  std::vector<size_t> stops_;  // every U+0000, and the end
};

class Pattern {
 public:
  enum class Syntax { kPerl, kPosixExtended };

  struct Options {
    Syntax syntax = Syntax::kPerl;
    bool ignore_case = false;
    bool dot_stops_at_newline = false;
  };

  // The library's words for a pattern that it refuses, or a search that it gives up.
  struct Error {
    std::u16string text;
  };

  // Throws Error.
  Pattern(std::u16string_view source, Options options);
  ~Pattern();

  // The first match at or after `position`, which is taken for the start of the text. Throws Error
  // when the search needs too much time or memory, as nested repeats can.
  Match search(const Subject& subject, size_t position) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace tolvex
