#include "engine/runtime/interpreter/with_scopes.h"

#include <utility>

#include "engine/runtime/heap.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/value_properties.h"

namespace tolvex {

void EnterWithScope(EngineContext& ctx, CallFrame frame, const ScriptValue& object) {
  const auto count = static_cast<uint32_t>(frame.withObjects().size());
  WithList*& list = frame.withList();
  list = static_cast<WithList*>(
      GcRealloc(ctx, list, sizeof(WithList) + uint64_t{count + 1} * sizeof(ScriptValue)));
  list->count = count + 1;
  list->objects()[count] = object;
}

void LeaveWithScopes(CallFrame frame, int count) {
  if (count > 0 && std::cmp_less_equal(count, frame.withObjects().size())) {
    frame.withList()->count -= count;
  }
}

std::optional<ScriptValue> GetFromWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name) {
  for (const ScriptValue& object : frame.withObjects()) {
    if (const std::optional<ScriptValue> value = GetValueProperty(ctx, object, name)) return value;
  }
  return std::nullopt;
}

bool SetInWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name,
                     const ScriptValue& value) {
  for (const ScriptValue& object : frame.withObjects()) {
    if (SetValueProperty(ctx, object, name, value)) return true;
  }
  return false;
}

void DeleteFromWithScopes(EngineContext& ctx, CallFrame frame, AtomIndex name) {
  for (const ScriptValue& object : frame.withObjects()) {
    if (object.isObject() && FindProperty(object.object, name)) {
      return DeleteProperty(ctx, object.object, name);
    }
  }
}

}  // namespace tolvex
