// Object, whose methods answer for every plain object that lacks its own.
#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"

namespace tolvex {
namespace {

// Null and undefined make a new object unless more arguments follow: Object(null) gives an empty
// object, while Object(null, 1) hands the null to ValueToObject.
ScriptValue Call(HostCall& call) {
  if (call.count() <= 1 && call.arg(0).isNullOrUndefined()) return NewObjectValue(call.ctx);
  return ValueToObject(call.ctx, call.arg(0));
}

// Unlike Call, this ignores further arguments when the first is null or undefined, and it gives a
// name value back unconverted.
ScriptValue Construct(HostCall& call) {
  const ScriptValue value = call.arg(0);
  if (value.isNullOrUndefined()) return NewObjectValue(call.ctx);
  return value.isName() ? value : ValueToObject(call.ctx, value);
}

ScriptValue ToString(HostCall& call) {
  return StaticStringValue(call.ctx, u"[object Object]");
}

// The text is for a call without an instance; with one, the result is undefined.
ScriptValue ToSource(HostCall& call) {
  return call.hasInstance() ? Undefined() : StaticStringValue(call.ctx, u"new Object()");
}

constexpr Member kMembers[] = {
    Method("toString", ToString),
    StaticMethod("valueOf", GiveReceiver),
    StaticMethod("toSource", ToSource),
};

constexpr ClassDefinition kClass = {
    .name = "Object",
    .members = kMembers,
    .construct = Construct,
    .call = Call,
    .to_string = "[type Function]",
};

}  // namespace

void RegisterObject(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kObject});
}

}  // namespace tolvex
