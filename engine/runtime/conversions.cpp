/*
 * Turns script values into strings, numbers, primitives and objects. Objects answer through their
 * own toString or valueOf, so a conversion may run script code, and its result is used only when
 * it is primitive. Number conversion first reduces an object to a primitive and then converts
 * that, and integer conversion builds on the number. Failures raise a runtime error, which leaves
 * as a C++ exception.
 */
#include "engine/runtime/conversions.h"

#include <cmath>

#include "engine/runtime/context.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/native_calls.h"
#include "engine/runtime/number_scan.h"

namespace tolvex {
namespace {

// What the value's toString or valueOf gives, provided that it is primitive.
std::optional<ScriptValue> AskForPrimitive(EngineContext& ctx, const ScriptValue& value,
                                           AtomIndex method) {
  ScriptValue result;
  if (value.isObject()) {
    // An object's method leaves its result in ctx.return_cell, which is read at once, before
    // another call can replace it. The class method below writes to `result` instead.
    if (!CallMethodByName(ctx, value, AtomName(ctx, method))) return std::nullopt;
    result = ctx.return_cell;
  } else if (!CallClassMethod(ctx, value, method, {}, result)) {
    return std::nullopt;
  }
  return result.isPrimitive() ? std::optional(result) : std::nullopt;
}

ScriptValue TextToNumber(std::u16string_view text) {
  if (text.empty()) return Integer(0);
  if (const auto scanned = NumberScan(text, 0)) {
    // True only when the character right after the scanned digits is one of the set. In "12.5" the
    // scan ends at 2, where the point stands. At the end of the text the search gives npos, so the
    // scanned value is used as it is.
    const bool goes_on = text.find_first_of(u".DEde", scanned->end) == scanned->end;
    if (!goes_on) return scanned->is_integer ? Integer(scanned->integer) : Double(scanned->number);
    // The digits were taken as a number even where white space parts them from their sign, so
    // their fraction and exponent are read from the digits on, and the sign applied after.
    const double magnitude = ScanDecimal(text.substr(scanned->start)).value_or(0);
    // signbit also sees the sign of a negative zero, which a comparison with 0 would miss.
    return Double(std::signbit(scanned->number) ? -magnitude : magnitude);
  }
  const auto decimal = ScanDecimal(text);
  return decimal ? Double(*decimal) : NaN();
}

[[noreturn]] void RaiseNotPrimitive(EngineContext& ctx) {
  RaiseRuntimeError(ctx, "Can't convert to primitive type");
}

}  // namespace

ScriptValue ValueToString(EngineContext& ctx, ScriptValue value) {
  if (value.isString()) return value;
  if (value.isNullOrUndefined()) return StaticStringValue(ctx, u"undefined");
  if (value.isName()) return AnsiToStringValue(ctx, AtomName(ctx, value.atom()));

  const auto text = AskForPrimitive(ctx, value, kToStringAtom);
  // A primitive that is not a string is dropped: an object whose toString gives 5 becomes
  // "object", not "5".
  if (text && text->isString()) return *text;
  return StaticStringValue(ctx, value.isObject() || value.isHostObject() ? u"object" : u"unknown");
}

ScriptValue ValueToNumber(EngineContext& ctx, ScriptValue value) {
  switch (value.tag) {
    case Tag::kInteger:
    case Tag::kDouble:
      return value;
    case Tag::kNull:
      return Integer(0);
    case Tag::kBoolean:
      return Integer(value.boolean());
    case Tag::kString:
      return TextToNumber(StringUnits(value));
    case Tag::kArray:
    case Tag::kObject:
    case Tag::kHostObject:
    case Tag::kFunction:
      // The primitive goes through the same switch again, so an array whose text is "7" gives 7.
      return ValueToNumber(ctx, ValueToPrimitive(ctx, value, PrimitiveHint::kNumber));
    // Undefined ends here, unlike null, which gives 0.
    default:
      return NaN();
  }
}

int64_t ValueToInt64(EngineContext& ctx, const ScriptValue& value) {
  const ScriptValue number = ValueToNumber(ctx, value);
  if (number.isInteger()) return number.integer;
  return number.isDouble() && std::isfinite(number.number) ? TruncateToInt64(number.number) : 0;
}

ScriptValue ValueToPrimitive(EngineContext& ctx, ScriptValue value, PrimitiveHint hint) {
  if (value.isPrimitive()) return value;
  if (value.isArray() || value.isFunction()) return ValueToString(ctx, value);
  const bool has_methods =
      value.isObject() || (value.isHostObject() && value.host->host_class->method);
  if (!has_methods) RaiseNotPrimitive(ctx);

  if (hint == PrimitiveHint::kNumber) {
    const auto number = AskForPrimitive(ctx, value, kValueOfAtom);
    // ValueToString has a fallback text, so with this hint an object without a usable valueOf
    // still gets a string.
    return number ? *number : ValueToString(ctx, value);
  }
  // The order matters when both methods give a primitive: toString wins here, valueOf above.
  for (const AtomIndex method : {kToStringAtom, kValueOfAtom}) {
    if (const auto primitive = AskForPrimitive(ctx, value, method)) return *primitive;
  }
  RaiseNotPrimitive(ctx);
}

ScriptValue ValueToObject(EngineContext& ctx, const ScriptValue& value) {
  if (value.isNullOrUndefined() || value.isName()) {
    RaiseRuntimeError(ctx, "Can't convert to object");
  }
  return value.isString() ? NewStringValue(ctx, StringUnits(value)) : value;
}

}  // namespace tolvex
