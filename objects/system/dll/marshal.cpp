#include "objects/system/dll/marshal.h"

#include "objects/system/results.h"
#include "objects/system/streams/string_stream.h"
#include "objects/system/value_bytes.h"

namespace tolvex {
namespace {

// An object that is its own `value` ends as an object, which suits no type.
ScriptValue InnermostValue(EngineContext& ctx, ScriptValue value) {
  constexpr int kDeepestNesting = 256;
  for (int depth = 0; value.isObject() && depth < kDeepestNesting; ++depth) {
    value = GetProperty(ctx, value.object, "value");
  }
  return value;
}

}  // namespace

std::optional<MarshalledArgument> MarshalArgument(EngineContext& ctx, ScriptValue value,
                                                  const DllParam& type) {
  value = InnermostValue(ctx, value);
  if (value.isBoolean() || value.isInteger()) {
    const int64_t whole = value.isBoolean() ? value.boolean() : value.integer;
    return ArgumentBytes(NumberArgument{whole, static_cast<double>(whole)}, type);
  }
  if (value.isDouble()) {
    return ArgumentBytes(NumberArgument{ValueToInt64(ctx, value), value.number, true}, type);
  }
  if (value.isString()) {
    const std::string ansi = StringValueToAnsi(value);
    return ArgumentBytes(TextArgument{StringUnits(value), ansi}, type);
  }
  if (const auto content = PeekStringStream(ctx, value)) {
    return ArgumentBytes(StreamArgument{*content}, type);
  }
  return std::nullopt;
}

void StoreOutValue(EngineContext& ctx, const ScriptValue& argument, DllBaseType base,
                   ByteSpan bytes) {
  if (!argument.isObject()) return;
  const bool was_text = GetProperty(ctx, argument.object, "value").isString();
  const auto out_value = [&] {
    switch (OutValueFormOf(base, bytes.size(), was_text)) {
      case OutValueForm::kNumber:
        return NumberValueOfType(base, bytes);
      case OutValueForm::kAnsiText:
        return AnsiToStringValue(ctx, AsText(bytes));
      case OutValueForm::kUnicodeText:
        return NewStringValue(ctx, UnitsOfBytes(bytes));
      case OutValueForm::kStream:
        break;
    }
    return NewStringStreamFromBytes(ctx, bytes);
  };
  SetProperty(ctx, argument.object, "value", out_value());
}

ScriptValue NumberValueOfType(DllBaseType base, ByteSpan bytes) {
  const auto number = NumberOfType(base, bytes);
  if (!number) return Undefined();
  if (const auto* whole = std::get_if<int64_t>(&*number)) return Integer(*whole);
  return DoubleOrNaN(std::get<double>(*number));
}

}  // namespace tolvex
