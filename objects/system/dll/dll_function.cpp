#include "objects/system/dll/dll_function.h"

#include <new>
#include <stdexcept>

#include "objects/system/dll/marshal.h"
#include "objects/system/dll/native_call.h"
#include "objects/system/results.h"
#include "objects/system/streams/string_stream.h"

namespace tolvex {
namespace {

// Zeros after each buffer, so that a stream given for a text is terminated and an empty one given
// for a number still has room for it.
constexpr size_t kSpareBytes = 8;

// All the memory of one call.
struct Invocation {
  Bytes stack;
  std::vector<std::optional<Bytes>> buffers;  // by parameter, each with its spare bytes
  Bytes structure;                            // a result that does not fit the registers

  void pushAddress(const Bytes& buffer) {
    AppendLittleEndian(stack, reinterpret_cast<uintptr_t>(buffer.data()));
  }
};

std::optional<Invocation> Prepare(EngineContext& ctx, const DllFunction& function,
                                  ArgumentList arguments) try {
  uint64_t stack_size = 0;
  for (const DllParam& type : function.parameters) stack_size += type.stackSize();
  if (!FitsOnStack(stack_size)) return std::nullopt;

  Invocation invocation;
  if (IsReturnedThroughPointer(function.result)) {
    invocation.structure.resize(function.result.buffer_size);
    invocation.pushAddress(invocation.structure);
  }
  invocation.buffers.resize(function.parameters.size());
  for (size_t i = 0; i < function.parameters.size(); ++i) {
    auto argument = MarshalArgument(ctx, arguments[i], function.parameters[i]);
    if (!argument) return std::nullopt;
    Bytes& bytes = argument->bytes;
    if (argument->is_indirect) {
      bytes.resize(bytes.size() + kSpareBytes);
      invocation.pushAddress(invocation.buffers[i].emplace(std::move(bytes)));
    } else {
      bytes.resize(function.parameters[i].stackSize());
      Append(invocation.stack, bytes);
    }
  }
  return invocation;
} catch (const std::bad_alloc&) {
  return std::nullopt;
} catch (const std::length_error&) {
  return std::nullopt;
}

ScriptValue ConvertDllResult(EngineContext& ctx, const DllParam& type, const NativeResult& result,
                             ByteSpan structure) {
  const DllResult value = ResultOfCall(type, result, structure);
  if (const auto* whole = std::get_if<int64_t>(&value)) return Integer(*whole);
  if (const auto* number = std::get_if<double>(&value)) return DoubleOrNaN(*number);
  if (const auto* bytes = std::get_if<Bytes>(&value)) return NewStringStreamFromBytes(ctx, *bytes);
  return Undefined();
}

}  // namespace

ScriptValue DllFunction::call(EngineContext& ctx, ArgumentList arguments) const {
  const std::optional<Invocation> invocation = Prepare(ctx, *this, arguments);
  if (!invocation) return Undefined();
  const NativeResult returned = CallNative(address, invocation->stack);
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::optional<Bytes>& buffer = invocation->buffers[i];
    if (!buffer) continue;
    StoreOutValue(ctx, arguments[i], parameters[i].base,
                  ByteSpan(*buffer).first(buffer->size() - kSpareBytes));
  }
  return ConvertDllResult(ctx, result, returned, invocation->structure);
}

}  // namespace tolvex
