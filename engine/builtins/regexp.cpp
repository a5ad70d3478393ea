// The RegExp class.
#include "engine/builtins/regexp.h"

#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"
#include "engine/runtime/compiled_image.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

// Counted in UTF-16 units, with the prefix that TraceError adds. That prefix takes 22, so 233 are
// left for the text of the error.
constexpr size_t kLongestMessage = 255;

// Read in both directions: ParseFlags turns letters into bits, and ToString turns bits into
// letters. The order here is the order in which ToString writes them.
constexpr std::pair<char16_t, unsigned> kFlagLetters[] = {
    {u'g', kRegExpGlobal}, {u'i', kRegExpIgnoreCase}, {u'm', kRegExpMultiline}};

void TraceError(const EngineContext& ctx, const Pattern::Error& error) {
  TraceWideMessage(ctx, (u"RegExp runtime error: " + error.text).substr(0, kLongestMessage));
}

// Looks for each known letter in turn, so order, repeats and unknown letters make no difference:
// "gxg" gives the same flags as "g".
unsigned ParseFlags(std::u16string_view letters) {
  unsigned flags = 0;
  for (const auto& [letter, flag] : kFlagLetters) {
    if (letters.find(letter) != letters.npos) flags |= flag;
  }
  return flags;
}

// The last search.

// Null for no span. The input cannot have become too short for it, as strings only grow.
ScriptValue PartOfInput(HostCall& call, std::optional<Match::Span> span) {
  const ScriptValue& input = call.state<RegExpClassData>().input.get();
  return span ? call.string(span->of(StringUnits(input))) : Null();
}

const Match& LastMatch(HostCall& call) {
  return call.state<RegExpClassData>().match;
}

ScriptValue GetInput(HostCall& call) {
  return call.state<RegExpClassData>().input.get();
}

// The key is the group number that kMembers gives with the property: 0 for lastMatch, 1 to 9 for
// the dollar names. A group without a span gives null.
ScriptValue GetGroup(HostCall& call) {
  return PartOfInput(call, LastMatch(call).group(call.key()));
}

// Walks up from group 1 and stops at the first group that has no span or that begins at the end of
// the input. With spans for groups 1, 2 and 4 the result is group 2. If group 1 already stops the
// walk, the result is null.
ScriptValue GetLastParen(HostCall& call) {
  const Match& match = LastMatch(call);
  if (!match) return Null();
  const size_t length = StringUnits(GetInput(call)).size();
  size_t last = 0;
  while (match.group(last + 1) && match.group(last + 1)->begin < length) ++last;
  return last > 0 ? PartOfInput(call, match.group(last)) : Null();
}

// Reaches back to the start of the input, even when the search itself began further on at
// last_index.
ScriptValue GetLeftContext(HostCall& call) {
  const Match& match = LastMatch(call);
  return match ? PartOfInput(call, Match::Span{0, match.whole().begin}) : Null();
}

ScriptValue GetRightContext(HostCall& call) {
  const Match& match = LastMatch(call);
  // SIZE_MAX as the end asks for everything after the match, whatever the length of the input.
  return match ? PartOfInput(call, Match::Span{match.whole().end, SIZE_MAX}) : Null();
}

// One object.

ScriptValue GetFlag(HostCall& call) {
  // The key is the flag bit listed with the property, so one getter serves global, ignoreCase and
  // multiline.
  return Boolean(call.self<RegExpData>().hasFlag(call.key()));
}

ScriptValue GetLastIndex(HostCall& call) {
  return Integer(call.self<RegExpData>().last_index);
}

void SetLastIndex(HostCall& call) {
  // A value that gives no 32-bit integer leaves the index as it was.
  if (const auto index = call.int32(0)) call.self<RegExpData>().last_index = *index;
}

ScriptValue GetSource(HostCall& call) {
  return call.string(call.self<RegExpData>().source());
}

ScriptValue ToString(HostCall& call) {
  const RegExpData& regexp = call.self<RegExpData>();
  std::u16string text = u'/' + regexp.source() + u'/';
  for (const auto& [letter, flag] : kFlagLetters) {
    if (regexp.hasFlag(flag)) text += letter;
  }
  return call.string(text);
}

// Changes the object in place and reports success as a boolean. Without an argument the old
// pattern stays. The syntax is POSIX extended here, but Perl for objects made by CreateRegExp, so
// the same source can mean different things.
ScriptValue Compile(HostCall& call) {
  if (!call.has(0)) return Boolean(false);
  // A copy, because converting the second argument may run a script, which would end a view of the
  // first.
  const std::u16string source(ArgumentText(call, 0));
  const unsigned flags = call.has(1) ? ParseFlags(ArgumentText(call, 1)) : 0;
  return Boolean(
      call.self<RegExpData>().compile(call.ctx, source, flags, Pattern::Syntax::kPosixExtended));
}

// Without an argument the search runs on the input of the engine's last search, whichever RegExp
// object made it.
ScriptValue InputArgument(HostCall& call) {
  return ValueToString(call.ctx, call.has(0) ? call.arg(0) : GetInput(call));
}

ScriptValue Exec(HostCall& call) {
  return RegExpExec(call.ctx, call.self<RegExpData>(), InputArgument(call));
}

// Goes through the same search as exec, so it too replaces the last search and moves last_index of
// a global pattern.
ScriptValue Test(HostCall& call) {
  return Boolean(bool(RegExpFind(call.ctx, call.self<RegExpData>(), InputArgument(call))));
}

// An argument that gives no units counts as empty text. The result is null if the pattern does not
// compile.
ScriptValue Construct(HostCall& call) {
  const unsigned flags = ParseFlags(call.units(1).value_or(u""));
  return CreateRegExp(call.ctx, call.units(0).value_or(u""), flags);
}

// Calling a RegExp object as a function is the same as calling its exec; calling the class builds
// a new object.
ScriptValue Call(HostCall& call) {
  return call.hasInstance() ? Exec(call) : Construct(call);
}

constexpr Member kMembers[] = {
    StaticProperty("$1", GetGroup, nullptr, 1),
    StaticProperty("$2", GetGroup, nullptr, 2),
    StaticProperty("$3", GetGroup, nullptr, 3),
    StaticProperty("$4", GetGroup, nullptr, 4),
    StaticProperty("$5", GetGroup, nullptr, 5),
    StaticProperty("$6", GetGroup, nullptr, 6),
    StaticProperty("$7", GetGroup, nullptr, 7),
    StaticProperty("$8", GetGroup, nullptr, 8),
    StaticProperty("$9", GetGroup, nullptr, 9),
    StaticProperty("$_", GetInput),
    StaticProperty("input", GetInput),
    StaticProperty("lastMatch", GetGroup, nullptr, 0),
    StaticProperty("lastParen", GetLastParen),
    StaticProperty("leftContext", GetLeftContext),
    Property("multiline", GetFlag, nullptr, kRegExpMultiline),
    StaticProperty("rightContext", GetRightContext),
    Property("global", GetFlag, nullptr, kRegExpGlobal),
    Property("ignoreCase", GetFlag, nullptr, kRegExpIgnoreCase),
    Property("lastIndex", GetLastIndex, SetLastIndex),
    Property("source", GetSource),
    Method("compile", Compile),
    Method("exec", Exec),
    Method("test", Test),
    Method("toString", ToString),
};

constexpr ClassDefinition kClass = {
    .name = "RegExp",
    .members = kMembers,
    .construct = Construct,
    .call = Call,
    .to_string = "[Object RegExp]",
};

}  // namespace

bool RegExpData::compile(const EngineContext& ctx, std::u16string_view source, unsigned flags,
                         Pattern::Syntax syntax) {
  source_ = UpToNul(source);
  // An empty source becomes "^", which matches emptily at the start. toString then shows "/^/".
  if (source_.empty()) source_ = u"^";
  // Must be set before the pattern is built, since hasFlag reads it for the options below.
  flags_ = flags;
  try {
    // emplace destroys the old pattern before it builds the new one. If the constructor throws,
    // the optional stays empty, so has_value() tells whether this compile succeeded and the old
    // pattern cannot linger.
    pattern_.emplace(source_, Pattern::Options{.syntax = syntax,
                                               .ignore_case = hasFlag(kRegExpIgnoreCase),
                                               .dot_stops_at_newline = hasFlag(kRegExpMultiline)});
  } catch (const Pattern::Error& error) {
    TraceError(ctx, error);
  }
  return pattern_.has_value();
}

// Leaves last_index alone: callers pass the position and decide whether to move the index. An
// object whose last compile failed gives an empty match.
Match RegExpData::search(const EngineContext& ctx, const Subject& subject, size_t position) const {
  try {
    if (pattern_) return pattern_->search(subject, position);
  } catch (const Pattern::Error& error) {
    TraceError(ctx, error);
  }
  return {};
}

// The state that RegisterRegExp hands over with the class, so that must have run for this context
// first.
RegExpClassData& LastSearch(EngineContext& ctx) {
  return StateOf<RegExpClassData>(ctx, kClass);
}

// The object is handed to the engine after its pattern has compiled; on failure it is freed here
// and the script gets null.
ScriptValue CreateRegExp(EngineContext& ctx, std::u16string_view pattern, unsigned flags) {
  auto regexp = std::make_unique<RegExpData>();
  if (!regexp->compile(ctx, pattern, flags, Pattern::Syntax::kPerl)) return Null();
  return AdoptInstance(ctx, ClassOf(ctx, kClass), std::move(regexp));
}

void RegisterRegExp(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<RegExpClassData>());
}

}  // namespace tolvex
