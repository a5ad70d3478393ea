#include "engine/runtime/host_class.h"

#include <utility>

#include "engine/runtime/property_table.h"

namespace tolvex {

HostClass& NewHostClass(EngineContext& ctx) {
  return *ctx.classes.emplace_back(
      GcNew(ctx, HostClass{.prototype = NewDerivedTable(ctx, nullptr)}));
}

ScriptValue MakeHostObject(EngineContext& ctx, HostClass& host_class, void* data) {
  PropertyTable* const properties = data ? NewDerivedTable(ctx, host_class.prototype) : nullptr;
  auto* const object = new (GcAllocFinalised(ctx, sizeof(HostObject)))
      HostObject{HostObjectFinaliser, &host_class, data, properties};
  return {.tag = Tag::kHostObject, .host = object};
}

void ReleaseHostObject(HostObject& object) {
  void* const data = std::exchange(object.data, nullptr);
  if (data && object.host_class->finalise_instance) object.host_class->finalise_instance(data);
}

void HostObjectFinaliser(EngineContext& ctx, void* block) {
  const HostObject& object = *static_cast<HostObject*>(block);
  if (object.data && object.host_class->finalise_instance) {
    ctx.dead_instances.push_back({object.host_class, object.data});
  }
}

bool IsInstanceOfNamedClass(const EngineContext& ctx, const ScriptValue& value,
                            std::string_view class_name) {
  if (!value.isHostObject()) return false;
  const ScriptValue named = GetGlobal(ctx, class_name);
  return named.isHostObject() && named.host->host_class == value.host->host_class;
}

}  // namespace tolvex
