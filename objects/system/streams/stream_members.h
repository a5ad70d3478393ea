// The members that StringStream and FileStream have in common, over either kind of stream.
#pragma once

#include <array>

#include "objects/system/results.h"
#include "objects/system/streams/memory_stream.h"
#include "objects/system/streams/string_stream.h"
#include "objects/system/value_bytes.h"

namespace tolvex {

template <typename Stream>
struct StreamInstance : HostInstance {
  explicit StreamInstance(Stream opened) : stream(std::move(opened)) {}
  Stream stream;
};

// The argument as a position in a stream: a number that is not negative.
inline std::optional<int64_t> PositionArgument(HostCall& call) {
  constexpr double kBeyondAnyEnd = 0x1p62;
  const double position = call.number(0).value_or(-1);
  if (!(position >= 0)) return std::nullopt;
  return static_cast<int64_t>(std::min(position, kBeyondAnyEnd));
}

// The argument as the code of a character: an integer, or a string's first unit.
inline std::optional<int32_t> CharacterArgument(HostCall& call) {
  const auto text = call.units(0);
  if (text && !text->empty()) return text->front();
  return call.int32(0);
}

template <typename Stream>
struct StreamMembers {
  static Stream& stream(HostCall& call) { return call.self<StreamInstance<Stream>>().stream; }

  static ScriptValue Eof(HostCall& call) { return Boolean(stream(call).eof()); }

  // An object without an instance answers none of the members that need one.
  static ScriptValue Close(HostCall& call) {
    ReleaseHostObject(*call.receiver().host);
    return Undefined();
  }

  static ScriptValue Get(HostCall& call) { return Integer(stream(call).get()); }

  template <typename Number>
  static ScriptValue GetNumber(HostCall& call) {
    const auto number = NumberOfBytes<Number>(stream(call).read(sizeof(Number)));
    if constexpr (std::integral<Number>) {
      return Integer(number);
    } else {
      return DoubleOrNaN(number);
    }
  }

  static ScriptValue Read(HostCall& call) {
    const int64_t count = call.integer(0).value_or(0);
    return count > 0 ? NewStringStreamFromBytes(call.ctx, stream(call).read(count)) : Undefined();
  }

  static ScriptValue ReadLine(HostCall& call) { return call.string(stream(call).readLine()); }

  static ScriptValue ReadString(HostCall& call) {
    std::string text;
    for (int byte; (byte = stream(call).get()) > 0;) text += static_cast<char>(byte);
    return call.string(text);
  }

  static ScriptValue ReadUnicodeString(HostCall& call) {
    std::u16string text;
    while (true) {
      const std::u16string unit = UnitsOfBytes(stream(call).read(2));
      if (unit.empty() || unit[0] == 0) return call.string(text);
      text += unit;
    }
  }

  static ScriptValue PutShort(HostCall& call) {
    Bytes bytes;
    if (const auto value = call.integer(0)) {
      AppendLittleEndian(bytes, static_cast<uint16_t>(*value));
    }
    return Emit(call, bytes);
  }

  static ScriptValue PutFloat(HostCall& call) {
    if (!call.has(0)) return Undefined();
    const ScriptValue number = ValueToNumber(call.ctx, call.arg(0));
    Bytes bytes;
    AppendFloat(bytes, number.isNaN() ? NAN : number.asDouble());
    return Emit(call, bytes);
  }

  // Only a file takes the content of a StringStream.
  static ScriptValue Write(HostCall& call) {
    for (const ScriptValue& value : call.arguments()) {
      if (const auto bytes = ValueBytes(value.isBoolean() ? Integer(value.boolean()) : value)) {
        Emit(call, *bytes);
      } else if (!std::same_as<Stream, MemoryStream>) {
        Emit(call, PeekStringStream(call.ctx, value).value_or(ByteSpan()));
      }
    }
    return Undefined();
  }

  static ScriptValue WriteLine(HostCall& call) {
    Write(call);
    return Emit(call, AsBytes("\r\n"));
  }

  static ScriptValue WriteString(HostCall& call) {
    for (int i = 0; i < call.count(); ++i) Emit(call, AsBytes(call.toAnsi(i) + '\0'));
    return Undefined();
  }

  static ScriptValue WriteUnicodeString(HostCall& call) {
    Bytes bytes;
    for (const ScriptValue& value : call.arguments()) {
      AppendUnicodeString(bytes, StringUnits(ValueToString(call.ctx, value)));
    }
    return Emit(call, bytes);
  }

  // The rows that head both tables, in this order. Only put, unget, flush and close differ in what
  // they do, and each class brings its own.
  static constexpr auto Members(Operation put, Operation unget, Operation flush, Operation close) {
    return std::to_array({
        Method("get", Get),
        Method("getShort", GetNumber<int16_t>),
        Method("getLong", GetNumber<int32_t>),
        Method("getFloat", GetNumber<float>),
        Method("getDouble", GetNumber<double>),
        Method("read", Read),
        Method("readLine", ReadLine),
        Method("readString", ReadString),
        Method("readUnicodeString", ReadUnicodeString),
        Method("put", put),
        Method("putShort", PutShort),
        Method("putFloat", PutFloat),
        Method("write", Write),
        Method("writeLine", WriteLine),
        Method("writeString", WriteString),
        Method("writeUnicodeString", WriteUnicodeString),
        Method("unget", unget),
        Method("flush", flush),
        Method("close", close),
    });
  }

 private:
  static ScriptValue Emit(HostCall& call, ByteSpan bytes) {
    if (!bytes.empty()) stream(call).write(bytes);
    return Undefined();
  }
};

}  // namespace tolvex
