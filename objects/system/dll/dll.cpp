#include "objects/system/dll/dll.h"

#include "base/byte_reader.h"
#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "objects/system/dll/dll_function.h"
#include "objects/system/dll/native_call.h"
#include "objects/system/streams/string_stream.h"

namespace tolvex {
namespace {

struct DllParamInstance : HostInstance {
  explicit DllParamInstance(DllParam described) : type(described) {}
  const DllParam type;
};

ScriptValue ConstructDllParam(HostCall& call) {
  const auto size = call.integer(0), pointer_flag = call.integer(1);
  if (!size || !pointer_flag || *size < 0 || *size > INT32_MAX) return Null();
  return call.newInstance<DllParamInstance>(
      DllParam{DllBaseType::kBuffer, *pointer_flag == 1, static_cast<uint32_t>(*size)});
}

constexpr ClassDefinition kDllParamClass = {"DllParam", {}, ConstructDllParam, ConstructDllParam};

ScriptValue CallDllFunction(HostCall& call) {
  return call.hasInstance() ? call.self<DllFunction>().call(call.ctx, call.arguments())
                            : Undefined();
}

constexpr ClassDefinition kFunctionClass = {
    .name = "DllFunction", .call = CallDllFunction, .to_string = ""};

// The arguments of registerFunction. The convention needs no heed: see CallNative.
enum { kLibrary, kExport, kAlias, kConvention, kResultType };

// Nothing for an argument that is neither a type's name nor a DllParam.
std::optional<DllParam> TypeArgument(HostCall& call, int index) {
  if (const auto name = call.ansi(index)) return DllParamFromTypeName(*name);
  if (const auto* param = call.instance<DllParamInstance>(index)) return param->type;
  return std::nullopt;
}

bool ReadSignature(HostCall& call, DllFunction& function) {
  for (int i = kResultType; i < call.count(); ++i) {
    const std::optional<DllParam> type = TypeArgument(call, i);
    if (!type) return false;
    if (i == kResultType) {
      function.result = *type;
    } else if (type->base == DllBaseType::kVoid) {
      return false;
    } else {
      function.parameters.push_back(*type);
    }
  }
  return true;
}

ScriptValue RegisterDllFunction(HostCall& call) {
  for (const int i : {kLibrary, kExport, kAlias, kConvention}) {
    if (!call.arg(i).isString() && (i <= kExport || call.has(i))) return Boolean(false);
  }
  auto function = std::make_unique<DllFunction>();
  if (!ReadSignature(call, *function)) return Boolean(false);

  const std::string export_name = *call.ansi(kExport);
  const auto library = AnsiPath(call.ansi(kLibrary));
  if (!library) return Boolean(false);
  function->library.reset(LoadLibraryA(library->c_str()));
  function->address = FindExport<const void*>(function->library.get(), export_name.c_str());
  if (!function->address) return Boolean(false);

  SetGlobal(call.ctx, call.ansi(kAlias).value_or(export_name),
            AdoptInstance(call.ctx, ClassOf(call.ctx, kFunctionClass), std::move(function)));
  return Boolean(true);
}

ScriptValue UnregisterFunction(HostCall& call) {
  const auto name = call.ansi(0);
  if (name && InstanceOf<DllFunction>(GetGlobal(call.ctx, *name))) {
    SetGlobal(call.ctx, *name, Undefined());
  }
  return Undefined();
}

// A reader that fails where the memory at the first argument cannot be read.
ByteReader MemoryAtArgument(HostCall& call) {
  ByteReader memory(ReadableMemoryAt(call.int32(0).value_or(0)));
  if (memory.atEnd()) memory.fail();
  return memory;
}

ScriptValue GetPointerValue(HostCall& call) {
  ByteReader memory = MemoryAtArgument(call);
  const ByteSpan bytes = memory.bytes(call.integer(1).value_or(-1));
  return memory.ok() ? NewStringStreamFromBytes(call.ctx, bytes) : Undefined();
}

ScriptValue GetPointerStringValue(HostCall& call) {
  ByteReader memory = MemoryAtArgument(call);
  const std::string text(memory.cString());
  return memory.ok() ? call.string(text) : Undefined();
}

ScriptValue GetPointerWideStringValue(HostCall& call) {
  ByteReader memory = MemoryAtArgument(call);
  std::u16string text;
  while (const char16_t unit = memory.u16()) text += unit;
  return memory.ok() ? call.string(text) : Undefined();
}

constexpr Member kDllMembers[] = {
    StaticMethod("registerFunction", RegisterDllFunction),
    StaticMethod("unregisterFunction", UnregisterFunction),
    StaticMethod("getPointerValue", GetPointerValue),
    StaticMethod("getPointerStringValue", GetPointerStringValue),
    StaticMethod("getPointerWideStringValue", GetPointerWideStringValue),
};

constexpr ClassDefinition kDllClass = {"Dll", kDllMembers, MakeDatalessInstance,
                                       MakeDatalessInstance};

}  // namespace

void RegisterDllScriptClasses(EngineContext& ctx) {
  DefineClass(ctx, kDllParamClass);
  DefineClass(ctx, kDllClass);
  DefineUnboundClass(ctx, kFunctionClass);
}

}  // namespace tolvex
