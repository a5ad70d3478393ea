// The searches of RegExp and String. None of them runs a script, so views of strings stay valid.
#include <algorithm>

#include "engine/builtins/regexp.h"
#include "engine/builtins/support.h"
#include "engine/runtime/compiled_image.h"
#include "engine/runtime/value_properties.h"

namespace tolvex {
namespace {

// Gives the record of the new search's match, which is empty so far.
Match& BeginSearch(EngineContext& ctx, const ScriptValue& input) {
  // Input and match change together. Were the old match kept, its spans would be applied to the
  // new input whenever the new search finds nothing.
  RegExpClassData& last = LastSearch(ctx);
  last.input.set(ctx, input);
  return last.match = {};
}

// last_index may lie past the end of this text, as it can come from a longer one or from a script.
// With an index of 9 and a text of 5 units the search starts at 5.
size_t StartOfSearch(const RegExpData& regexp, std::u16string_view text) {
  return std::min<size_t>(regexp.last_index, text.size());
}

// What a dollar sign followed by `code` stands for in a replacement, if it stands for anything.
std::optional<std::u16string_view> Expansion(char16_t code, std::u16string_view text,
                                             size_t search_start, const Match& match) {
  // A group without a span becomes an empty text rather than no expansion, so its dollar code
  // vanishes from the result.
  const auto group = [&](size_t n) { return match.group(n).value_or(Match::Span{}).of(text); };
  // One digit is read, so "$12" means group 1 followed by the character 2.
  if (code >= u'1' && code <= u'9') return group(code - u'0');
  switch (code) {
    case u'$':
      return u"$";
    case u'&':
      return group(0);
    case u'`':
      // Begins where this search began, not at the start of the text. Replacing digits globally in
      // "a1b2", the second match is searched for from position 2, so this gives "b" and not "a1b".
      return Match::Span{search_start, match.whole().begin}.of(text);
    case u'\'':
      return text.substr(match.whole().end);
    case u'+':
      // Without group 1 the code still expands, to an empty text.
      return match.group(1) ? group(match.leadingGroups() - 1) : u"";
    default:
      // The caller then copies the dollar sign as it stands, and the next character in its next
      // round: "$x" stays "$x".
      return std::nullopt;
  }
}

void AppendReplacement(EngineContext& ctx, std::u16string& out, std::u16string_view replacement,
                       std::u16string_view text, size_t search_start, const Match& match) {
  for (size_t i = 0; i < replacement.size(); ++i) {
    std::optional<std::u16string_view> expansion;
    // A dollar sign at the very end has no code after it and is copied literally.
    if (replacement[i] == u'$' && i + 1 < replacement.size()) {
      expansion = Expansion(replacement[i + 1], text, search_start, match);
    }
    AppendText(ctx, out, expansion.value_or(replacement.substr(i, 1)));
    // Skips the code as well, so it is not read again: "$$1" gives "$1", not a dollar sign
    // followed by group 1.
    if (expansion) ++i;
  }
}

}  // namespace

const Match& RegExpFind(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input) {
  const std::u16string_view text = StringUnits(input);
  Match& match = BeginSearch(ctx, input);
  match = regexp.search(ctx, Subject(text), StartOfSearch(regexp, text));
  // A global pattern continues after this match next time, or starts over once nothing is found.
  // Without the flag the index keeps its value.
  if (regexp.hasFlag(kRegExpGlobal)) regexp.last_index = match ? match.whole().end : 0;
  return match;
}

ScriptValue RegExpExec(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input) {
  const Match& match = RegExpFind(ctx, regexp, input);
  if (!match) return Null();

  const ScriptValue groups = NewArrayValue(ctx);
  // Stops at the first group without a span, so later groups are left out even if they matched:
  // "(a)|(b)" on "b" gives an array of one text, the whole match.
  for (size_t n = 0; match.group(n); ++n) {
    ArrayAppend(ctx, groups, NewStringValue(ctx, match.group(n)->of(StringUnits(input))));
  }
  PropertyTable* const properties = EnsureValuePropertyTable(ctx, groups);
  SetProperty(ctx, properties, "index", Integer(match.whole().begin));
  SetProperty(ctx, properties, "input", input);
  return groups;
}

ScriptValue RegExpMatch(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input) {
  // Without the global flag, match is the same as exec, with groups, index and input.
  if (!regexp.hasFlag(kRegExpGlobal)) return RegExpExec(ctx, regexp, input);

  const std::u16string_view text = StringUnits(input);
  const Subject subject(text);
  Match& last = BeginSearch(ctx, input);
  const ScriptValue found = NewArrayValue(ctx);
  // Starts at 0 whatever last_index says. The end of the text is a valid position too, since an
  // empty match can occur there.
  for (size_t position = 0; position <= text.size();) {
    Match match = regexp.search(ctx, subject, position);
    if (!match) break;
    const Match::Span span = match.whole();
    ArrayAppend(ctx, found, NewStringValue(ctx, span.of(text)));
    // An empty match moves one unit further, or the loop would find it again forever. "x*" on "ab"
    // matches emptily at 0, 1 and 2, then position 3 ends the loop.
    position = span.empty() ? span.end + 1 : span.end;
    // Stored on success alone, so the search that ends the loop does not wipe out the match that
    // RegExp.$1 describes.
    last = std::move(match);
  }
  regexp.last_index = 0;
  return found;
}

ScriptValue RegExpSearch(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input) {
  const Match& match = RegExpFind(ctx, regexp, input);
  return match ? Integer(match.whole().begin) : Integer(-1);
}

// Ignores last_index and does not touch the last search, unlike the other String methods here.
ScriptValue RegExpSplit(EngineContext& ctx, const RegExpData& regexp, std::u16string_view text,
                        uint32_t limit) {
  const Subject subject(text);
  const ScriptValue pieces = NewArrayValue(ctx);
  size_t piece_start = 0;
  for (size_t position = 0; pieces.array->length < limit;) {
    // After an empty match at the end, position is one past the text. No search is made there; the
    // empty match makes the rest the last piece.
    const Match match = position <= text.size() ? regexp.search(ctx, subject, position) : Match();
    const Match::Span piece{piece_start, match ? match.whole().begin : text.size()};
    ArrayAppend(ctx, pieces, NewStringValue(ctx, piece.of(text)));
    if (!match) break;
    piece_start = match.whole().end;
    // Advances by at least one unit even after an empty match, while piece_start stays at the
    // match's end so that the unit stepped over goes into the next piece.
    position = std::max(piece_start, position + 1);
  }
  return pieces;
}

// An empty match is passed over, and does not count as the one match of a pattern that is not
// global.
ScriptValue RegExpReplace(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input,
                          std::u16string_view replacement) {
  // A global replace starts from 0; any other starts at last_index, and the text before that is
  // still copied to the result.
  const bool global = regexp.hasFlag(kRegExpGlobal);
  if (global) regexp.last_index = 0;
  const std::u16string_view text = StringUnits(input);
  const Subject subject(text);
  Match& last = BeginSearch(ctx, input);

  std::u16string out;
  size_t copied = 0;
  for (size_t position = StartOfSearch(regexp, text); position < text.size();) {
    Match match = regexp.search(ctx, subject, position);
    if (!match) break;
    last = std::move(match);
    const Match::Span span = last.whole();
    if (span.empty()) {
      // copied stays behind, so the unit stepped over is written with the text before the next
      // match or with the tail.
      position = span.end + 1;
      continue;
    }
    AppendText(ctx, out, Match::Span{copied, span.begin}.of(text));
    AppendReplacement(ctx, out, replacement, text, position, last);
    position = copied = span.end;
    if (!global) break;
  }
  AppendText(ctx, out, text.substr(copied));
  return NewStringValue(ctx, out);
}

}  // namespace tolvex
