#include "objects/system/dll/argument_bytes.h"

#include "objects/system/number_bytes.h"

namespace tolvex {
namespace {

using enum DllBaseType;

// Nothing for a buffer, nor for an address unless the number is whole.
std::optional<MarshalledArgument> NumberBytes(const NumberArgument& number, const DllParam& type) {
  if (type.base == kBuffer || (type.base == kRawPointer && number.is_double)) return std::nullopt;
  Bytes bytes;
  if (type.base == kFloat) {
    AppendFloat(bytes, number.value);
  } else if (type.base == kDouble) {
    AppendDouble(bytes, number.value);
  } else {
    AppendLittleEndian(bytes, number.whole);
  }
  bytes.resize(type.elementSize());
  return MarshalledArgument{std::move(bytes), type.by_pointer};
}

// By value a text is the code of its first unit, which a char keeps whole in 16 bits.
std::optional<MarshalledArgument> TextBytes(const TextArgument& text, const DllParam& type) {
  if (text.units.empty() || type.base == kRawPointer) return std::nullopt;
  if (!type.by_pointer) {
    const int64_t code = text.units[0];
    return NumberBytes({code, static_cast<double>(code)},
                       type.base == kChar ? DllParam{kShort} : type);
  }
  Bytes bytes;
  if (type.base == kChar) {
    Append(bytes, AsBytes(text.ansi));
    bytes.push_back(0);
  } else if (type.base == kShort) {
    AppendUnicodeString(bytes, text.units);
  } else {
    return std::nullopt;
  }
  return MarshalledArgument{std::move(bytes), true};
}

// A raw pointer gets the content's address.
std::optional<MarshalledArgument> StreamBytes(const StreamArgument& stream, const DllParam& type) {
  if (!type.by_pointer && type.base != kBuffer && type.base != kRawPointer) return std::nullopt;
  Bytes bytes(stream.content.begin(), stream.content.end());
  if (type.base == kBuffer) bytes.resize(type.buffer_size);
  return MarshalledArgument{std::move(bytes), type.by_pointer || type.base == kRawPointer};
}

}  // namespace

std::optional<MarshalledArgument> ArgumentBytes(const ArgumentValue& value, const DllParam& type) {
  if (const auto* number = std::get_if<NumberArgument>(&value)) return NumberBytes(*number, type);
  if (const auto* text = std::get_if<TextArgument>(&value)) return TextBytes(*text, type);
  return StreamBytes(std::get<StreamArgument>(value), type);
}

std::optional<std::variant<int64_t, double>> NumberOfType(DllBaseType base, ByteSpan bytes) {
  switch (base) {
    case kChar:
      return int64_t{NumberOfBytes<int8_t>(bytes)};
    case kShort:
      return int64_t{NumberOfBytes<int16_t>(bytes)};
    case kLong:
    case kRawPointer:
      return int64_t{NumberOfBytes<int32_t>(bytes)};
    case kLongLong:
      return NumberOfBytes<int64_t>(bytes);
    case kFloat:
      return double{NumberOfBytes<float>(bytes)};
    case kDouble:
      return NumberOfBytes<double>(bytes);
    case kVoid:
    case kBuffer:
      break;
  }
  return std::nullopt;
}

OutValueForm OutValueFormOf(DllBaseType base, size_t size, bool was_text) {
  const bool is_one_number =
      base != kRawPointer && base != kBuffer && size <= DllParam{base}.elementSize();
  if (is_one_number) return OutValueForm::kNumber;
  if (was_text && base == kChar) return OutValueForm::kAnsiText;
  if (was_text && base == kShort) return OutValueForm::kUnicodeText;
  return OutValueForm::kStream;
}

bool IsReturnedThroughPointer(const DllParam& type) {
  return type.base == kBuffer && !type.by_pointer &&
         type.buffer_size > sizeof(NativeResult::registers);
}

DllResult ResultOfCall(const DllParam& type, const NativeResult& returned, ByteSpan structure) {
  if (IsReturnedThroughPointer(type)) return Bytes(structure.begin(), structure.end());
  const DllBaseType base = type.by_pointer ? kRawPointer : type.base;
  Bytes bytes;
  if (base == kFloat) {
    AppendFloat(bytes, returned.floating_point);
  } else if (base == kDouble) {
    AppendDouble(bytes, returned.floating_point);
  } else {
    AppendLittleEndian(bytes, returned.registers);
  }
  if (base == kBuffer) {
    bytes.resize(type.buffer_size);
    return bytes;
  }
  const auto number = NumberOfType(base, bytes);
  if (!number) return {};
  return std::visit([](auto value) { return DllResult(value); }, *number);
}

}  // namespace tolvex
