#include "engine/runtime/interpreter/calls.h"

#include "engine/runtime/context.h"
#include "engine/runtime/function.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/value_properties.h"
#include "engine/runtime/warnings.h"

namespace tolvex {
namespace {

ArgumentList ArgumentsBehind(const ScriptValue& top) {
  return ArgumentList::atCountCell(&top + 1);
}

FunctionCode* CodeOf(const ScriptValue* property) {
  return property && property->isFunction() ? property->function->code : nullptr;
}

// Whatever a script sets on a function, the objects made by that function inherit.
ScriptValue NewObjectOf(EngineContext& ctx, FunctionBlock& constructor) {
  if (!constructor.properties) {
    constructor.properties = NewDerivedTable(ctx, ctx.classOf(Tag::kObject)->prototype);
  }
  return ObjectValue(NewDerivedTable(ctx, constructor.properties));
}

}  // namespace

CallOutcome CallValue(EngineContext& ctx, ScriptValue& top) {
  const ScriptValue callee = top;
  if (callee.isFunction()) {
    top = Null();
    return {.enter = callee.function->code};
  }
  // A native callee keeps its cell while it runs, where the collector sees it.
  HostClass* const host_class = callee.isHostObject() ? callee.host->host_class : nullptr;
  const ScriptValue result = host_class && host_class->call
                                 ? host_class->call(ctx, *host_class, callee, ArgumentsBehind(top))
                                 : Warn(ctx, Warning::kUndefinedFunction);
  top = Null();
  return {.result = result};
}

CallOutcome CallMember(EngineContext& ctx, ScriptValue& top, AtomIndex name) {
  // The one outcome of every path is built in the caller's place, where a native method writes its
  // answer; a copy would read as one piece what the method stored as two.
  CallOutcome outcome;
  // A plain object's own members hide those of its class. For other values the class comes first.
  const ScriptValue* member =
      top.isObject() ? FindProperty(ctx.slot_hints, top.object, name) : nullptr;
  if (!member) {
    if (CallClassMethod(ctx, top, name, ArgumentsBehind(top), outcome.result)) return outcome;
    member = FindProperty(OwnPropertyTable(top), name);
  }
  outcome.enter = CodeOf(member);
  if (!outcome.enter) outcome.result = Warn(ctx, Warning::kUnknownMethod, name);
  return outcome;
}

CallOutcome ConstructValue(EngineContext& ctx, ScriptValue& top) {
  if (top.isFunction()) {
    FunctionBlock& constructor = *top.function;
    top = NewObjectOf(ctx, constructor);
    return {.enter = constructor.code};
  }
  HostClass* const host_class = ClassOfValue(ctx, top);
  if (!host_class || !host_class->construct) {
    Warn(ctx, Warning::kInvalidConstructor);
    return {.result = Null()};
  }
  top = host_class->construct(ctx, *host_class, ArgumentsBehind(top));
  return {};
}

std::optional<CallOutcome> CallInWithScopes(EngineContext& ctx, CallFrame frame, ScriptValue& top,
                                            AtomIndex name) {
  for (const ScriptValue& object : frame.withObjects()) {
    FunctionCode* code = object.isObject() ? CodeOf(FindProperty(object.object, name)) : nullptr;
    if (!code) {
      ScriptValue result;
      if (CallClassMethod(ctx, object, name, ArgumentsBehind(top), result)) {
        return CallOutcome{.result = result};
      }
      if (!object.isHostObject()) code = CodeOf(FindProperty(OwnPropertyTable(object), name));
    }
    if (code) {
      top = object;
      return CallOutcome{.enter = code};
    }
  }
  return std::nullopt;
}

}  // namespace tolvex
