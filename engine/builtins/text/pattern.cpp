/*
 * Compiles patterns and runs searches through the POSIX-style wide-character functions of
 * Boost.Regex. A Subject widens its text once and notes where each U+0000 lies. A search then
 * hands the library the stretch from its position to the next such stop, and shifts the offsets it
 * gets back into positions in the whole text. Codes that mean failure are thrown as
 * Pattern::Error, while a plain lack of a match gives an empty Match.
 */
#include "engine/builtins/text/pattern.h"

#include <boost/cregex.hpp>

#include <algorithm>
#include <cwchar>

namespace tolvex {
namespace {

constexpr size_t kMatchSlots = 256;

// Unit by unit, so that positions are the same where wchar_t has 32 bits.
std::wstring Widen(std::u16string_view text) {
  return {text.begin(), text.end()};
}

int CompilationFlags(Pattern::Options options) {
  int flags = options.syntax == Pattern::Syntax::kPerl ? boost::REG_PERL : boost::REG_EXTENDED;
  if (options.ignore_case) flags |= boost::REG_ICASE;
  if (options.dot_stops_at_newline) flags |= boost::REG_NEWLINE;
  return flags;
}

Pattern::Error LibraryError(int code) {
  // The call without a buffer only asks how much room the message needs. The result is cut at its
  // first NUL, so spare room does not show.
  std::wstring text(boost::regerrorW(code, nullptr, nullptr, 0) + 1, L'\0');
  boost::regerrorW(code, nullptr, text.data(), text.size());
  return {std::u16string(text.begin(), std::ranges::find(text, L'\0'))};
}

}  // namespace

size_t Match::leadingGroups() const {
  size_t count = 0;
  while (group(count)) ++count;
  return count;
}

Subject::Subject(std::u16string_view text) : wide_(Widen(text)) {
  // The terminator of c_str() counts as the last stop: "a", U+0000, "b" gives the stops 1 and 3.
  // The list is thus sorted and never empty, as searchableFrom needs.
  for (size_t at = 0; at <= wide_.size(); ++at) {
    at += std::wcslen(wide_.c_str() + at);
    stops_.push_back(at);
  }
}

// The position must not be past the end of the text, or there is no stop to find. At a U+0000 the
// result is empty.
std::wstring_view Subject::searchableFrom(size_t position) const {
  return {wide_.data() + position, *std::ranges::lower_bound(stops_, position) - position};
}

struct Pattern::Compiled : boost::regex_tW {
  ~Compiled() { boost::regfreeW(this); }
};

Pattern::Pattern(std::u16string_view source, Options options)
    : compiled_(std::make_unique<Compiled>()) {
  const int code =
      boost::regcompW(compiled_.get(), Widen(source).c_str(), CompilationFlags(options));
  // A throw here still destroys compiled_, and so runs regfreeW.
  if (code != boost::REG_NOERROR) throw LibraryError(code);
}

Pattern::~Pattern() = default;

Match Pattern::search(const Subject& subject, size_t position) const {
  const std::wstring_view text = subject.searchableFrom(position);
  const size_t slot_count = std::min(compiled_->re_nsub + 1, kMatchSlots);
  boost::regmatch_t slots[kMatchSlots];
  // With REG_STARTEND the library reads the range to search from slot 0, before it writes the
  // match there.
  slots[0] = {0, std::ssize(text)};
  const int code =
      boost::regexecW(compiled_.get(), text.data(), slot_count, slots, boost::REG_STARTEND);
  if (code == boost::REG_NOMATCH) return {};
  if (code != boost::REG_NOERROR) throw LibraryError(code);

  std::vector<std::optional<Match::Span>> groups(slot_count);
  for (size_t i = 0; i < slot_count; ++i) {
    // A negative start marks a group that took no part, and its entry stays empty.
    if (slots[i].rm_so < 0) continue;
    // \K inside a look-ahead can put a start after its end.
    const size_t end = position + slots[i].rm_eo;
    groups[i] = Match::Span{std::min(position + slots[i].rm_so, end), end};
  }
  return Match(std::move(groups));
}

}  // namespace tolvex
