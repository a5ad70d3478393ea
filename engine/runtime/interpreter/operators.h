// The operators of the language, for operands of any kind.
//
// Integers stay exact and wrap at 64 bits; any other number is a double, or the one NaN value. The
// operands are on the value stack, since converting one of them may run a script.
#pragma once

#include <compare>
#include <optional>

#include "engine/runtime/value.h"

namespace tolvex {

// What the operators do with two integers. The interpreter uses these directly.
namespace integer_operator {

constexpr int64_t Add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t Subtract(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t Multiply(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
constexpr int64_t And(int64_t a, int64_t b) {
  return a & b;
}
constexpr int64_t Or(int64_t a, int64_t b) {
  return a | b;
}
constexpr int64_t Xor(int64_t a, int64_t b) {
  return a ^ b;
}

// Only the low byte of a count matters.
constexpr int64_t ShiftLeft(int64_t a, int64_t b) {
  const auto count = static_cast<uint8_t>(b);
  return count < 64 ? a << count : 0;
}
constexpr int64_t ShiftRight(int64_t a, int64_t b) {
  return a >> std::min<int>(static_cast<uint8_t>(b), 63);
}
constexpr int64_t ShiftRightUnsigned(int64_t a, int64_t b) {
  const auto count = static_cast<uint8_t>(b);
  return count < 64 ? static_cast<int64_t>(static_cast<uint64_t>(a) >> count) : 0;
}

}  // namespace integer_operator

using IntegerOperator = int64_t (*)(int64_t, int64_t);

ScriptValue AddValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
ScriptValue SubtractValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
ScriptValue MultiplyValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
ScriptValue DivideValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
ScriptValue RemainderOfValues(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
ScriptValue NegateValue(EngineContext& ctx, const ScriptValue& a);

// The bitwise operators and the shifts.
ScriptValue CombineAsIntegers(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b,
                              IntegerOperator combine);

// Nothing when an operand is NaN, for which <, >, <= and >= give undefined.
std::optional<std::partial_ordering> CompareValues(EngineContext& ctx, const ScriptValue& a,
                                                   const ScriptValue& b);

bool LooselyEqual(EngineContext& ctx, const ScriptValue& a, const ScriptValue& b);
bool StrictlyEqual(const ScriptValue& a, const ScriptValue& b);

ScriptValue TypeOfValue(EngineContext& ctx, const ScriptValue& value);

}  // namespace tolvex
