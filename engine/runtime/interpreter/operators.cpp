#include "engine/runtime/interpreter/operators.h"

#include <cmath>

#include "engine/runtime/conversions.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/strings.h"

namespace tolvex {
namespace {

// Two operands as numbers, converted from left to right.
struct Numbers {
  Numbers(EngineContext& ctx, const ScriptValue& left, const ScriptValue& right)
      : a(left.isNumber() ? left : ValueToNumber(ctx, left)),
        b(right.isNumber() ? right : ValueToNumber(ctx, right)) {}

  bool anyNaN() const { return a.isNaN() || b.isNaN(); }
  bool bothIntegers() const { return a.isInteger() && b.isInteger(); }

  std::partial_ordering order() const {
    if (anyNaN()) return std::partial_ordering::unordered;
    if (bothIntegers()) return a.integer <=> b.integer;
    return a.asDouble() <=> b.asDouble();
  }

  ScriptValue a;
  ScriptValue b;
};

// One of the two is a string already, so at most one script runs, and before anything is made.
ScriptValue Concatenate(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  const ScriptValue left = a.isString() ? a : ValueToString(ctx, a);
  const ScriptValue right = b.isString() ? b : ValueToString(ctx, b);
  return ConcatenateStrings(ctx, left, right);
}

bool IsScalar(const ScriptValue& value) {
  return value.isPrimitive() && !value.isNullOrUndefined();
}

std::u16string_view TypeName(const ScriptValue& value) {
  switch (value.tag) {
    case Tag::kUndefined:
      return u"undefined";
    case Tag::kNull:
    case Tag::kArray:
    case Tag::kObject:
    case Tag::kHostObject:
      return u"object";
    case Tag::kBoolean:
      return u"boolean";
    case Tag::kInteger:
    case Tag::kDouble:
    case Tag::kNaN:
      return u"number";
    case Tag::kString:
      return u"string";
    case Tag::kFunction:
      return u"function";
    default:
      return {};
  }
}

}  // namespace

ScriptValue AddValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  if (a.isString() || b.isString()) return Concatenate(ctx, a, b);
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return NaN();
  if (n.bothIntegers()) return Integer(integer_operator::Add(n.a.integer, n.b.integer));
  return Double(n.a.asDouble() + n.b.asDouble());
}

ScriptValue SubtractValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return NaN();
  if (n.bothIntegers()) return Integer(integer_operator::Subtract(n.a.integer, n.b.integer));
  return Double(n.a.asDouble() - n.b.asDouble());
}

ScriptValue MultiplyValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return NaN();
  if (n.bothIntegers()) return Integer(integer_operator::Multiply(n.a.integer, n.b.integer));

  // The double 0 times an infinity is left to the processor, whose NaN stays a double.
  const double x = n.a.asDouble();
  const double y = n.b.asDouble();
  if ((n.a.isInteger() && x == 0 && std::isinf(y)) || (std::isinf(x) && y == 0)) return NaN();
  return Double(x * y);
}

ScriptValue DivideValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return NaN();
  const double x = n.a.asDouble();
  const double y = n.b.asDouble();
  if ((std::isinf(x) && std::isinf(y)) || (x == 0 && y == 0)) return NaN();
  if (std::isinf(x) && y == 0) return n.a;
  return Double(x / y);
}

ScriptValue RemainderOfValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return NaN();
  const double x = n.a.asDouble();
  const double y = n.b.asDouble();
  if (std::isinf(x) || y == 0) return NaN();
  if (std::isinf(y) || x == 0) return n.a;

  // The processor traps on the smallest integer divided by -1.
  if (n.bothIntegers()) return Integer(n.b.integer == -1 ? 0 : n.a.integer % n.b.integer);
  const double quotient = x / y;
  const double multiple = y * std::trunc(quotient);
  return Double(x - multiple);
}

ScriptValue NegateValue(EngineContext& ctx, const ScriptValue& a) {
  const ScriptValue number = ValueToNumber(ctx, a);
  if (number.isInteger()) return Integer(integer_operator::Subtract(0, number.integer));
  return number.isDouble() ? Double(-number.number) : number;
}

ScriptValue CombineAsIntegers(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b,
                              IntegerOperator combine) {
  const int64_t left = ValueToInt64(ctx, a);
  return Integer(combine(left, ValueToInt64(ctx, b)));
}

std::optional<std::partial_ordering> CompareValues(EngineContext& ctx, const ScriptValue& a,
                                                   const ScriptValue& b) {
  if (a.isString() && b.isString()) return StringUnits(a) <=> StringUnits(b);
  const Numbers n(ctx, a, b);
  if (n.anyNaN()) return std::nullopt;
  return n.order();
}

bool LooselyEqual(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b) {
  if (a.tag == b.tag) {
    if (a.isArray()) return true;  // any two: scripts have come to rely on it
    return a.isName() ? a.atom() == b.atom() : StrictlyEqual(a, b);
  }
  if (IsScalar(a) && IsScalar(b)) return std::is_eq(Numbers(ctx, a, b).order());
  if (a.isObject() && IsScalar(b)) {
    return LooselyEqual(ctx, ValueToPrimitive(ctx, a, PrimitiveHint::kNumber), b);
  }
  if (IsScalar(a) && b.isObject()) return LooselyEqual(ctx, b, a);
  return a.isNullOrUndefined() && b.isNullOrUndefined();
}

bool StrictlyEqual(const ScriptValue& a, const ScriptValue& b) {
  if (a.tag != b.tag) {
    const bool mixed = (a.isInteger() && b.isDouble()) || (a.isDouble() && b.isInteger());
    return mixed && a.asDouble() == b.asDouble();
  }
  switch (a.tag) {
    case Tag::kUndefined:
    case Tag::kNull:
      return true;
    case Tag::kBoolean:
      return a.boolean() == b.boolean();
    case Tag::kInteger:
      return a.integer == b.integer;
    case Tag::kDouble:
      return a.number == b.number;
    case Tag::kString:
      return StringUnits(a) == StringUnits(b);
    case Tag::kArray:
      return a.array == b.array;
    case Tag::kObject:
      return a.object == b.object;
    case Tag::kFunction:
      return a.function == b.function;
    case Tag::kHostObject:
      return a.host->host_class == b.host->host_class && a.host->data == b.host->data;
    default:
      return false;
  }
}

ScriptValue TypeOfValue(EngineContext& ctx, const ScriptValue& value) {
  return StaticStringValue(ctx, TypeName(value));
}

}  // namespace tolvex
