#include "objects/system/registry/reg_value.h"

#include "objects/system/registry/string_list.h"
#include "objects/system/results.h"
#include "objects/system/value_bytes.h"

namespace tolvex {
namespace {

ScriptValue Construct(HostCall& call) {
  return call.newInstance<RegValue>();
}

ScriptValue GetName(HostCall& call) {
  return StringOr(call, call.self<RegValue>().name, Undefined());
}

void SetName(HostCall& call) {
  if (const auto name = call.ansi(0)) call.self<RegValue>().name = name;
}

ScriptValue GetType(HostCall& call) {
  return Integer(call.self<RegValue>().type);
}

void SetType(HostCall& call) {
  if (const auto type = call.int32(0)) call.self<RegValue>().type = *type;
}

ScriptValue GetData(HostCall& call) {
  const RegValue& value = call.self<RegValue>();
  if (!value.data || value.data->empty()) return Undefined();
  const Bytes& data = *value.data;
  const bool has_word = data.size() >= sizeof(DWORD);
  switch (value.type) {
    case REG_NONE:
    case REG_BINARY:
    case REG_LINK:
      return call.string(AsText(data));
    case REG_DWORD:
      return has_word ? Integer(NumberOfBytes<uint32_t>(data)) : Undefined();
    case REG_DWORD_BIG_ENDIAN:  // not swapped, just as it is not when it is stored
      return has_word ? Integer(NumberOfBytes<int32_t>(data)) : Undefined();
    case REG_MULTI_SZ:
      return data[0] ? StringArray(call, SplitStringList(AsText(data))) : Undefined();
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_RESOURCE_LIST:
      return call.string(UpToNul(AsText(data)));
    default:
      return Undefined();
  }
}

void SetData(HostCall& call) {
  const ScriptValue value = call.arg(0);
  if (auto bytes = value.isArray() ? PackArray(value) : ValueBytes(value)) {
    call.self<RegValue>().data = std::move(bytes);
  }
}

constexpr Member kMembers[] = {
    Property("name", GetName, SetName),
    Property("type", GetType, SetType),
    Property("data", GetData, SetData),
};

constexpr ClassDefinition kClass = {"RegValue", kMembers, Construct};

}  // namespace

void RegisterRegValueScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

ScriptValue NewRegValue(EngineContext& ctx, const std::string& name, RegistryValue value) {
  auto instance = std::make_unique<RegValue>();
  if (!name.empty()) instance->name = name;
  instance->type = value.type;
  instance->data = std::move(value.data);
  return AdoptInstance(ctx, ClassOf(ctx, kClass), std::move(instance));
}

}  // namespace tolvex
