// Boolean, the class of true and false. Even `new` gives the primitive value.
#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"

namespace tolvex {
namespace {

ScriptValue Convert(HostCall& call) {
  return Boolean(call.toBoolean(0));
}

ScriptValue ToString(HostCall& call) {
  return StaticStringValue(call.ctx, call.receiver().boolean() ? u"true" : u"false");
}

constexpr Member kMembers[] = {
    Method("toString", ToString),
    StaticMethod("valueOf", GiveReceiver),
};

constexpr ClassDefinition kClass = {
    .name = "Boolean",
    .members = kMembers,
    .construct = Convert,
    .call = Convert,
    .to_string = "[type Function]",
};

}  // namespace

void RegisterBoolean(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kBoolean});
}

}  // namespace tolvex
