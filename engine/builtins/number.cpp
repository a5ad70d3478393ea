// Number, the class of integers, doubles and NaN. Its toString gives every number's text.
#include <limits>

#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"
#include "engine/builtins/text/number_text.h"

namespace tolvex {
namespace {

using Limits = std::numeric_limits<double>;

// Serves both the constructor and the plain call. Without an argument nothing is converted and the
// result is the integer 0.
ScriptValue Convert(HostCall& call) {
  return call.has(0) ? ValueToNumber(call.ctx, call.arg(0)) : Integer(0);
}

// The radix reaches IntegerText alone: a double is written in decimal whatever the caller asks
// for.
ScriptValue NumberToString(EngineContext& ctx, const ScriptValue& number, int64_t radix = 10) {
  if (number.isNaN()) return StaticStringValue(ctx, u"NaN");
  const std::string text =
      number.isInteger() ? IntegerText(number.integer, radix) : DoubleText(number.number);
  // Created at its final length and then filled in place, one unit for each char of the text.
  const ScriptValue string = NewUnfilledString(ctx, text.size());
  std::ranges::copy(text, string.string->units);  // ASCII needs no code page
  return string;
}

ScriptValue ToString(HostCall& call) {
  return NumberToString(call.ctx, call.receiver(), call.integer(0).value_or(10));
}

// A NaN receiver takes neither branch below, and FormatNumber may refuse the format. Either way
// the text stays empty and the result is the plain decimal text, as if there had been no format.
ScriptValue Format(HostCall& call) {
  const ScriptValue& number = call.receiver();
  std::optional<std::u16string> text;
  if (const auto format = call.units(0)) {
    if (number.isInteger()) text = FormatNumber(UpToNul(*format), number.integer);
    if (number.isDouble()) text = FormatNumber(UpToNul(*format), number.number);
  }
  return text ? call.string(*text) : NumberToString(call.ctx, number);
}

// MIN_VALUE is the smallest positive normal double, about 2.2e-308, not the most negative one.
constexpr Member kMembers[] = {
    Method("toString", ToString),
    StaticMethod("valueOf", GiveReceiver),
    Method("format", Format),
    StaticProperty("MAX_VALUE", [](HostCall&) { return Double(Limits::max()); }),
    StaticProperty("MIN_VALUE", [](HostCall&) { return Double(Limits::min()); }),
    StaticProperty("NaN", [](HostCall&) { return NaN(); }),
    StaticProperty("NEGATIVE_INFINITY", [](HostCall&) { return Double(-Limits::infinity()); }),
    StaticProperty("POSITIVE_INFINITY", [](HostCall&) { return Double(Limits::infinity()); }),
};

constexpr ClassDefinition kClass = {
    .name = "Number",
    .members = kMembers,
    .construct = Convert,
    .call = Convert,
    .to_string = "[type Function]",
};

}  // namespace

// Integers, doubles and NaN carry different tags, so all three are bound here to share one set of
// members.
void RegisterNumber(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kInteger, Tag::kDouble, Tag::kNaN});
}

}  // namespace tolvex
