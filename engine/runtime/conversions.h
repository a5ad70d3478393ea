// The language's conversions. But for ValueToBoolean, converting an object can run a script.
#pragma once

#include <string>

#include "engine/runtime/strings.h"
#include "engine/runtime/value.h"

namespace tolvex {

inline bool ValueToBoolean(const ScriptValue& value) {
  switch (value.tag) {
    case Tag::kBoolean:
      return value.boolean();
    case Tag::kInteger:
      return value.integer != 0;
    case Tag::kDouble:
      return value.number != 0;
    case Tag::kString:
      return value.string->length != 0;
    case Tag::kArray:
    case Tag::kObject:
    case Tag::kHostObject:
    case Tag::kFunction:
      return true;
    default:
      return false;
  }
}

// Always a string. Null, like undefined, gives "undefined".
ScriptValue ValueToString(EngineContext& ctx, ScriptValue value);

inline std::string ValueToAnsi(EngineContext& ctx, const ScriptValue& value) {
  return StringValueToAnsi(ValueToString(ctx, value));
}

// An integer, a double or NaN.
ScriptValue ValueToNumber(EngineContext& ctx, ScriptValue value);

// NaN and the infinities give 0.
int64_t ValueToInt64(EngineContext& ctx, const ScriptValue& value);

inline int32_t ValueToInt32(EngineContext& ctx, const ScriptValue& value) {
  return static_cast<int32_t>(ValueToInt64(ctx, value));
}

enum class PrimitiveHint { kNumber, kString };

// Raises "Can't convert to primitive type".
ScriptValue ValueToPrimitive(EngineContext& ctx, ScriptValue value, PrimitiveHint hint);

// There are no wrapper objects: a string gives a copy that can be changed, undefined and null raise
// "Can't convert to object", and the rest stay as they are.
ScriptValue ValueToObject(EngineContext& ctx, const ScriptValue& value);

}  // namespace tolvex
