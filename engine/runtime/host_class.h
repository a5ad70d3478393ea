// How the engine sees a native class: a record of operations, any of which may be null.
//
// A host object is a class and the data of one instance. The global that bears a class's name is a
// host object without data, as is an instance after `delete`. Strings, arrays and the other values
// of the language are served by the class that the context keeps for their tag.
//
// Classes are not written against this record but as tables of members: see host_members.h.
#pragma once

#include <string_view>

#include "engine/runtime/context.h"

namespace tolvex {

enum class Access { kRead, kWrite };

struct HostClass {
  ScriptValue (*call)(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                      ArgumentList arguments);
  // These two answer false for a name that is not theirs.
  bool (*method)(EngineContext& ctx, HostClass& host_class, const ScriptValue& self, AtomIndex name,
                 ArgumentList arguments, ScriptValue& result);
  bool (*property)(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                   AtomIndex name, Access access, ScriptValue& value);
  ScriptValue (*construct)(EngineContext& ctx, HostClass& host_class, ArgumentList arguments);

  void (*finalise_instance)(void* instance);
  void (*mark)(EngineContext& ctx, void* instance);

  void* data;
  void (*finalise_data)(void* data);  // when the engine ends, after every instance
  PropertyTable* prototype;
};

struct HostObject {
  BlockFinaliser finaliser;
  HostClass* host_class;
  void* data;
  PropertyTable* properties;  // only where there was data; else the class's prototype serves

  PropertyTable*& table() { return properties ? properties : host_class->prototype; }
};

// A class without operations, which lasts as long as the engine.
HostClass& NewHostClass(EngineContext& ctx);

ScriptValue MakeHostObject(EngineContext& ctx, HostClass& host_class, void* data = nullptr);

// Ends the instance now. The object stays valid, without data, for whoever else refers to it.
void ReleaseHostObject(HostObject& object);

void HostObjectFinaliser(EngineContext& ctx, void* block);

// Null for undefined and null.
inline HostClass* ClassOfValue(const EngineContext& ctx, const ScriptValue& value) {
  return value.isHostObject() ? value.host->host_class : ctx.classOf(value.tag);
}

// Offers a call to the method operation of the value's class. False when it is not answered.
inline bool CallClassMethod(EngineContext& ctx, const ScriptValue& self, AtomIndex name,
                            ArgumentList arguments, ScriptValue& result) {
  HostClass* const host_class = ClassOfValue(ctx, self);
  return host_class && host_class->method &&
         host_class->method(ctx, *host_class, self, name, arguments, result);
}

// Whether the value has the class of the host object that the named global holds.
bool IsInstanceOfNamedClass(const EngineContext& ctx, const ScriptValue& value,
                            std::string_view class_name);

}  // namespace tolvex
