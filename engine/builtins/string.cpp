// String. Positions count UTF-16 code units and must be integers: any other value counts as
// missing. No method changes its string, and each result is a new one.
#include <algorithm>
#include <vector>

#include "engine/builtins/builtins.h"
#include "engine/builtins/regexp.h"
#include "engine/builtins/support.h"
#include "engine/runtime/number_scan.h"
#include "engine/runtime/rooted_value.h"
#include "engine/runtime/value_properties.h"

namespace tolvex {
namespace {

// The value that find and rfind give for no match, which PositionResult turns into -1 for scripts.
constexpr size_t kNotFound = std::u16string_view::npos;
// Used when split gets no integer as its second argument.
constexpr uint32_t kDefaultSplitLimit = INT32_MAX;

// Taken after the arguments have been converted, since a conversion may change the string.
std::u16string_view Text(HostCall& call) {
  return StringUnits(call.receiver());
}

int64_t Length(HostCall& call) {
  return std::ssize(Text(call));
}

ScriptValue EmptyString(HostCall& call) {
  return NewStringValue(call.ctx, {});
}

ScriptValue PositionResult(size_t position) {
  return Integer(position == kNotFound ? -1 : static_cast<int64_t>(position));
}

// Both ends are allowed: the length itself is a valid position, as the end of a range or the start
// of an empty one.
int64_t Clamp(HostCall& call, int64_t position) {
  return std::clamp<int64_t>(position, 0, Length(call));
}

// A negative position counts from the end.
int64_t ClampFromEitherEnd(HostCall& call, int64_t position) {
  // In a string of 5 units, -2 becomes 3, while -9 becomes -4 and is then raised to 0.
  return Clamp(call, position < 0 ? position + Length(call) : position);
}

// The positions lie within the string, in either order.
ScriptValue Between(HostCall& call, int64_t start, int64_t end) {
  // Positions in falling order, such as 4 and 2, give an empty string and are not swapped. The
  // start must not exceed the length, because substr would throw.
  return start < end ? call.string(Text(call).substr(start, end - start)) : EmptyString(call);
}

// Tells a missing argument from an undefined one: the first gives an empty string, the second goes
// through ValueToString. Wrap uses it for attribute values as well.
ScriptValue Convert(HostCall& call) {
  return call.has(0) ? ValueToString(call.ctx, call.arg(0)) : EmptyString(call);
}

ScriptValue Construct(HostCall& call) {
  // The text goes into a new string first, so the property table is attached to that one and not
  // to the string that Convert gave.
  const ScriptValue string = call.string(StringUnits(Convert(call)));
  EnsureValuePropertyTable(call.ctx, string);
  return string;
}

ScriptValue GetLength(HostCall& call) {
  return Integer(Length(call));
}

ScriptValue CharAt(HostCall& call) {
  // A missing index becomes the length, which fails the test below. The cast does the same for
  // negative ones: -1 becomes 4294967295, far past the end of a string such as "abc". Both give an
  // empty string.
  const auto index = static_cast<uint32_t>(call.integer(0).value_or(Length(call)));
  return index < Length(call) ? call.string(Text(call).substr(index, 1)) : EmptyString(call);
}

ScriptValue CharCodeAt(HostCall& call) {
  // No argument means position 0, but an argument that is not an integer becomes the length and
  // gives NaN. CharAt makes no such distinction.
  const auto index =
      static_cast<uint32_t>(call.has(0) ? call.integer(0).value_or(Length(call)) : 0);
  return index < Length(call) ? Integer(Text(call)[index]) : NaN();
}

// Every argument is converted before the string is read, as a conversion may change it.
ScriptValue Concat(HostCall& call) {
  // Holds the converted arguments as rooted values, because converting a later argument may run a
  // script while the earlier texts are still needed.
  std::vector<RootedValue> pieces;
  pieces.reserve(call.count());
  for (const ScriptValue& argument : call.arguments()) {
    pieces.emplace_back(call.ctx, ValueToString(call.ctx, argument));
  }
  std::u16string text(Text(call));
  // AppendText checks the total length before each piece is added, so an oversized result raises
  // an error before it is built.
  for (const RootedValue& piece : pieces) AppendText(call.ctx, text, StringUnits(piece.get()));
  return call.string(text);
}

// Converts without running a script. Doubles lose their fraction, so 65.9 gives 65, and a string
// counts if it scans as a decimal integer, so "65" gives 65. Other kinds of value give 0.
int64_t CharCodeOf(const ScriptValue& value) {
  if (value.isInteger()) return value.integer;
  if (value.isDouble()) return TruncateToInt64(value.number);
  if (!value.isString()) return 0;
  const std::optional<ScannedNumber> scanned = NumberScan(StringUnits(value), 10);
  return scanned && scanned->is_integer ? scanned->integer : 0;
}

ScriptValue FromCharCode(HostCall& call) {
  const ScriptValue string = NewUnfilledString(call.ctx, call.count());
  // One unit for each argument, cut to its low 16 bits: 65601 is 65536 + 65 and gives the letter
  // A.
  std::ranges::transform(call.arguments(), string.string->units, CharCodeOf);
  return string;
}

ScriptValue IndexOf(HostCall& call) {
  if (!call.has(0)) return PositionResult(kNotFound);
  const std::u16string_view wanted = ArgumentText(call, 0);
  const int64_t from = call.integer(1).value_or(0);
  // A start outside the string finds nothing and is not clamped. The length itself is allowed, so
  // an empty text can be found at the end.
  if (from < 0 || from > Length(call)) return PositionResult(kNotFound);
  return PositionResult(Text(call).find(wanted, from));
}

ScriptValue LastIndexOf(HostCall& call) {
  if (!call.has(0)) return PositionResult(kNotFound);
  const std::u16string_view wanted = ArgumentText(call, 0);
  const int64_t from = call.integer(1).value_or(Length(call));
  // Here a start past the end is clamped, unlike in IndexOf, but a negative one finds nothing. The
  // start is the last position at which a match may begin: searching "abcabc" for "abc" from 2
  // gives 0, from 3 gives 3.
  return PositionResult(from < 0 ? kNotFound : Text(call).rfind(wanted, Clamp(call, from)));
}

// A string is not turned into a pattern: an argument that is not a RegExp object gives an empty
// array.
ScriptValue MatchPattern(HostCall& call) {
  RegExpData* const regexp = call.instance<RegExpData>(0);
  return regexp ? RegExpMatch(call.ctx, *regexp, call.receiver()) : NewArrayValue(call.ctx);
}

// replace and search look no further than a U+0000, in the string or in the pattern.
ScriptValue Replace(HostCall& call) {
  const auto pattern = call.units(0), replacement = call.units(1);
  RegExpData* const regexp = call.instance<RegExpData>(0);
  // Without a replacement text, or with a first argument that is neither text nor a RegExp, the
  // result is an empty string and not the receiver.
  if (!replacement || (!pattern && !regexp)) return EmptyString(call);
  if (regexp) return RegExpReplace(call.ctx, *regexp, call.receiver(), *replacement);

  std::u16string text(Text(call));
  const std::u16string_view wanted = UpToNul(*pattern);
  // The search stops at the U+0000, but the edit is made on the full text, so whatever follows it
  // is kept. The position fits both, as the cut text is a prefix of the full one.
  const size_t position = UpToNul(text).find(wanted);
  // Replaces the first occurrence and inserts the replacement literally; dollar codes are expanded
  // for RegExp patterns alone.
  if (position != kNotFound) text.replace(position, wanted.size(), *replacement);
  return call.string(text);
}

ScriptValue Search(HostCall& call) {
  if (RegExpData* const regexp = call.instance<RegExpData>(0)) {
    return RegExpSearch(call.ctx, *regexp, call.receiver());
  }
  const auto pattern = call.units(0);
  // A string is searched for literally, so looking for "." in "a.b" gives 1.
  return PositionResult(pattern ? UpToNul(Text(call)).find(UpToNul(*pattern)) : kNotFound);
}

ScriptValue Slice(HostCall& call) {
  const auto start = call.integer(0);
  // A missing end means the length, but an end that is present and not an integer leaves this
  // empty and gives an empty string.
  const auto end = call.has(1) ? call.integer(1) : Length(call);
  if (!start || !end) return EmptyString(call);
  // For "hello", the positions -3 and -1 become 2 and 4, which gives "ll".
  return Between(call, ClampFromEitherEnd(call, *start), ClampFromEitherEnd(call, *end));
}

ScriptValue Substr(HostCall& call) {
  if (!call.integer(0)) return EmptyString(call);
  const int64_t start = ClampFromEitherEnd(call, *call.integer(0));
  // Clamped before the addition, so start + count cannot overflow. A negative count becomes 0 and
  // gives an empty string; for "hello", start -3 and count 2 give positions 2 to 4, "ll".
  const int64_t count = Clamp(call, call.integer(1).value_or(Length(call)));
  return Between(call, start, Clamp(call, start + count));
}

// Unlike in Slice, negative positions become 0 instead of counting from the end, and an end that
// is not an integer means the length.
ScriptValue Substring(HostCall& call) {
  if (!call.integer(0)) return EmptyString(call);
  const int64_t end = Clamp(call, call.integer(1).value_or(Length(call)));
  return Between(call, Clamp(call, *call.integer(0)), end);
}

ScriptValue Split(HostCall& call) {
  // The cast makes a negative limit very large: -1 becomes 4294967295.
  const auto limit = static_cast<uint32_t>(call.integer(1).value_or(kDefaultSplitLimit));
  const std::u16string_view text = Text(call);
  if (const RegExpData* const regexp = call.instance<RegExpData>(0)) {
    return RegExpSplit(call.ctx, *regexp, text, limit);
  }

  const ScriptValue pieces = NewArrayValue(call.ctx);
  const auto add = [&](size_t start, size_t count) {
    ArrayAppend(call.ctx, pieces, call.string(text.substr(start, count)));
  };
  const auto separator = call.units(0);
  if (!separator) {
    // Without a separator the whole string is the one piece.
    add(0, text.size());
  } else if (separator->empty()) {
    // One piece for each code unit, so a surrogate pair is split in two. An empty string gives an
    // empty array.
    for (size_t i = 0; i < text.size() && i < limit; ++i) add(i, 1);
  } else {
    for (size_t start = 0; start <= text.size() && pieces.array->length < limit;) {
      // The min turns "not found" into the end of the text. start then moves past the end and the
      // loop stops. "a,b," gives "a", "b" and, from position 4, an empty last piece.
      const size_t end = std::min(text.find(*separator, start), text.size());
      add(start, end - start);
      start = end + separator->size();
    }
  }
  return pieces;
}

// Only the letters of ASCII have a case.
template <char16_t from_a, char16_t to_a>
ScriptValue ChangeCase(HostCall& call) {
  // Has exactly one unit for each unit of the receiver, as changing case keeps the length. For
  // lower case, Q is 81 - 65 + 97 = 113, which is q.
  const ScriptValue string = NewUnfilledString(call.ctx, Length(call));
  std::ranges::transform(Text(call), string.string->units, [](char16_t unit) {
    return unit >= from_a && unit <= from_a + ('z' - 'a') ? unit - from_a + to_a : unit;
  });
  return string;
}

// The string inside an HTML element, whose attribute, if it has one, is the first argument.
ScriptValue Wrap(HostCall& call, std::u16string_view element, std::u16string_view attribute = {}) {
  std::u16string html = u"<";
  html += element;
  if (!attribute.empty()) {
    // Must come before the receiver is read below, as the conversion may run a script. Without an
    // argument the attribute is written with an empty value.
    const std::u16string_view value = UpToNul(StringUnits(Convert(call)));
    html.append(u" ").append(attribute).append(u"=\"").append(value).append(u"\"");
  }
  html.append(u">").append(UpToNul(Text(call))).append(u"</").append(element).append(u">");
  return call.string(html);
}

constexpr Member kMembers[] = {
    Property("length", GetLength),
    Method("charAt", CharAt),
    Method("charCodeAt", CharCodeAt),
    Method("concat", Concat),
    StaticMethod("fromCharCode", FromCharCode),
    Method("indexOf", IndexOf),
    Method("lastIndexOf", LastIndexOf),
    Method("match", MatchPattern),
    Method("replace", Replace),
    Method("search", Search),
    Method("slice", Slice),
    Method("split", Split),
    Method("substr", Substr),
    Method("substring", Substring),
    Method("toLowerCase", ChangeCase<u'A', u'a'>),
    Method("toUpperCase", ChangeCase<u'a', u'A'>),
    Method("anchor", [](HostCall& call) { return Wrap(call, u"A", u"NAME"); }),
    Method("big", [](HostCall& call) { return Wrap(call, u"BIG"); }),
    Method("blink", [](HostCall& call) { return Wrap(call, u"BLINK"); }),
    Method("bold", [](HostCall& call) { return Wrap(call, u"B"); }),
    Method("fixed", [](HostCall& call) { return Wrap(call, u"TT"); }),
    Method("fontColor", [](HostCall& call) { return Wrap(call, u"FONT", u"COLOR"); }),
    Method("fontSize", [](HostCall& call) { return Wrap(call, u"FONT", u"SIZE"); }),
    Method("italics", [](HostCall& call) { return Wrap(call, u"I"); }),
    Method("link", [](HostCall& call) { return Wrap(call, u"A", u"HREF"); }),
    Method("small", [](HostCall& call) { return Wrap(call, u"SMALL"); }),
    Method("strike", [](HostCall& call) { return Wrap(call, u"STRIKE"); }),
    Method("sub", [](HostCall& call) { return Wrap(call, u"SUB"); }),
    Method("sup", [](HostCall& call) { return Wrap(call, u"SUP"); }),
    Method("toString", GiveReceiver),
    StaticMethod("valueOf", GiveReceiver),
};

// Calling String gives the bare converted value, while new String gives a new string with a
// property table.
constexpr ClassDefinition kClass = {
    .name = "String",
    .members = kMembers,
    .construct = Construct,
    .call = Convert,
    .to_string = "[Object String]",
};

}  // namespace

void RegisterStringScriptClass(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kString});
}

}  // namespace tolvex
