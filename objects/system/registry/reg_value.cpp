#include "objects/system/registry/reg_value.h"

#include "objects/system/registry/reg_value_data.h"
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
  const RegistryData data = RegistryDataOf(value.type, value.data.value_or(Bytes()));
  if (const auto* text = std::get_if<std::string>(&data)) return call.string(*text);
  if (const auto* number = std::get_if<int64_t>(&data)) return Integer(*number);
  if (const auto* texts = std::get_if<std::vector<std::string>>(&data)) {
    return StringArray(call, *texts);
  }
  return Undefined();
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
