// The bytes that a native function is given for each argument, by the type that the script
// declared, and what its bytes mean when they come back.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "base/bytes.h"
#include "objects/system/dll/dll_types.h"
#include "objects/system/dll/native_call.h"

namespace tolvex {

// A boolean, an integer or a double, with the integer that it truncates to.
struct NumberArgument {
  int64_t whole = 0;
  double value = 0;
  bool is_double = false;
};

// A string, in its own units and in the ANSI code page.
struct TextArgument {
  std::u16string_view units;
  std::string_view ansi;
};

// A stream's whole content, from its first byte.
struct StreamArgument {
  ByteSpan content;
};

using ArgumentValue = std::variant<NumberArgument, TextArgument, StreamArgument>;

// They go onto the stack, or stay here while the function gets their address.
struct MarshalledArgument {
  Bytes bytes;
  bool is_indirect = false;
};

// A number is its low bytes, or a float or double; by pointer a text is its ANSI or UTF-16 text
// with a terminator, and by value the code of its first unit; a stream is its content, cut or
// padded to a buffer's size. Nothing when the value does not suit the type: a double for an
// address, a number for a buffer, an empty text, a stream by value for a number.
std::optional<MarshalledArgument> ArgumentBytes(const ArgumentValue& value, const DllParam& type);

// The number that the bytes begin with, which is signed; bytes that are missing count as zeros.
// Nothing for a type that is no number.
std::optional<std::variant<int64_t, double>> NumberOfType(DllBaseType base, ByteSpan bytes);

// What an argument object's `value` becomes of the bytes that the function left in its buffer.
enum class OutValueForm { kNumber, kAnsiText, kUnicodeText, kStream };

// A buffer that holds one number gives that number, and a larger one of characters a text when the
// value was a text before.
OutValueForm OutValueFormOf(DllBaseType base, size_t size, bool was_text);

// A buffer larger than the registers comes back in memory whose address the function is given
// before its arguments.
bool IsReturnedThroughPointer(const DllParam& type);

// What a call gave back: nothing for void; a number of the result's type, or the address for any
// pointer; or the bytes of a buffer, which are `structure` where the function was given its
// address.
using DllResult = std::variant<std::monostate, int64_t, double, Bytes>;

DllResult ResultOfCall(const DllParam& type, const NativeResult& returned, ByteSpan structure);

}  // namespace tolvex
