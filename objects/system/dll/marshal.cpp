#include "objects/system/dll/marshal.h"

#include "objects/system/results.h"
#include "objects/system/streams/string_stream.h"
#include "objects/system/value_bytes.h"

namespace tolvex {
namespace {

using enum DllBaseType;

// Nothing for a buffer, nor for an address unless the number is whole.
std::optional<Bytes> NumberBytes(EngineContext& ctx, const ScriptValue& number,
                                 const DllParam& type) {
  if (type.base == kBuffer || (type.base == kRawPointer && number.isDouble())) return std::nullopt;
  Bytes bytes;
  if (type.base == kFloat) {
    AppendFloat(bytes, number.asDouble());
  } else if (type.base == kDouble) {
    AppendDouble(bytes, number.asDouble());
  } else {
    AppendLittleEndian(bytes, ValueToInt64(ctx, number));
  }
  bytes.resize(type.elementSize());
  return bytes;
}

// By pointer a string is its text with a terminator, and by value the code of its first character.
std::optional<Bytes> StringBytes(EngineContext& ctx, const ScriptValue& string,
                                 const DllParam& type) {
  const std::u16string_view units = StringUnits(string);
  if (units.empty() || type.base == kRawPointer) return std::nullopt;
  if (!type.by_pointer) {
    return NumberBytes(ctx, Integer(units[0]), type.base == kChar ? DllParam{kShort} : type);
  }
  Bytes bytes;
  if (type.base == kChar) {
    Append(bytes, AsBytes(StringValueToAnsi(string) + '\0'));
  } else if (type.base == kShort) {
    AppendUnicodeString(bytes, units);
  } else {
    return std::nullopt;
  }
  return bytes;
}

std::optional<Bytes> StreamBytes(ByteSpan content, const DllParam& type) {
  if (!type.by_pointer && type.base != kBuffer && type.base != kRawPointer) return std::nullopt;
  Bytes bytes(content.begin(), content.end());
  if (type.base == kBuffer) bytes.resize(type.buffer_size);
  return bytes;
}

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
  std::optional<Bytes> bytes;
  bool is_indirect = type.by_pointer;
  if (value.isBoolean()) {
    bytes = NumberBytes(ctx, Integer(value.boolean()), type);
  } else if (value.isInteger() || value.isDouble()) {
    bytes = NumberBytes(ctx, value, type);
  } else if (value.isString()) {
    bytes = StringBytes(ctx, value, type);
  } else if (const auto content = PeekStringStream(ctx, value)) {
    bytes = StreamBytes(*content, type);
    is_indirect |= type.base == kRawPointer;
  }
  if (!bytes) return std::nullopt;
  return MarshalledArgument{std::move(*bytes), is_indirect};
}

void StoreOutValue(EngineContext& ctx, const ScriptValue& argument, DllBaseType base,
                   ByteSpan bytes) {
  if (!argument.isObject()) return;
  const bool was_string = GetProperty(ctx, argument.object, "value").isString();
  const bool is_one_number =
      base != kRawPointer && base != kBuffer && bytes.size() <= DllParam{base}.elementSize();
  const auto out_value = [&] {
    if (is_one_number) return NumberOfType(base, bytes);
    if (was_string && base == kChar) return AnsiToStringValue(ctx, AsText(bytes));
    if (was_string && base == kShort) return NewStringValue(ctx, UnitsOfBytes(bytes));
    return NewStringStreamFromBytes(ctx, bytes);
  };
  SetProperty(ctx, argument.object, "value", out_value());
}

ScriptValue NumberOfType(DllBaseType base, ByteSpan bytes) {
  switch (base) {
    case kChar:
      return Integer(NumberOfBytes<int8_t>(bytes));
    case kShort:
      return Integer(NumberOfBytes<int16_t>(bytes));
    case kLong:
    case kRawPointer:
      return Integer(NumberOfBytes<int32_t>(bytes));
    case kLongLong:
      return Integer(NumberOfBytes<int64_t>(bytes));
    case kFloat:
      return DoubleOrNaN(NumberOfBytes<float>(bytes));
    case kDouble:
      return DoubleOrNaN(NumberOfBytes<double>(bytes));
    case kVoid:
    case kBuffer:
      break;
  }
  return Undefined();
}

}  // namespace tolvex
