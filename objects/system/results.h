// What native code found, as script values.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/host_members.h"

namespace tolvex {

inline ScriptValue StringOr(HostCall& call, const std::optional<std::string>& text,
                            ScriptValue otherwise) {
  return text ? call.string(*text) : otherwise;
}

inline ScriptValue StringArray(HostCall& call, const std::vector<std::string>& texts) {
  const ScriptValue array = NewArrayValue(call.ctx);
  for (const std::string& text : texts) ArrayAppend(call.ctx, array, call.string(text));
  return array;
}

// A plain object, such as {width: 3, height: 4}.
inline ScriptValue IntegerRecord(HostCall& call,
                                 std::initializer_list<std::pair<const char*, int64_t>> fields) {
  const ScriptValue record = NewObjectValue(call.ctx);
  for (const auto& [name, value] : fields) {
    SetProperty(call.ctx, record.object, name, Integer(value));
  }
  return record;
}

// For a double made of foreign bytes: the engine has one NaN, which is not a double.
inline ScriptValue DoubleOrNaN(double number) {
  return std::isnan(number) ? NaN() : Double(number);
}

}  // namespace tolvex
