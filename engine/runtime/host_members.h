// Script classes, written as small functions and one table that names them.
//
//   struct Counter : HostInstance {
//     int64_t total = 0;
//   };
//
//   ScriptValue Construct(HostCall& call) { return call.newInstance<Counter>(); }
//   ScriptValue GetTotal(HostCall& call) { return Integer(call.self<Counter>().total); }
//   ScriptValue Add(HostCall& call) {
//     if (const auto step = call.integer(0)) call.self<Counter>().total += *step;
//     return Undefined();
//   }
//
//   constexpr Member kMembers[] = {Method("add", Add), Property("total", GetTotal)};
//   constexpr ClassDefinition kClass = {"Counter", kMembers, Construct};
//
//   void RegisterCounter(EngineContext& ctx) { DefineClass(ctx, kClass); }
//
// This header brings in all that such a file usually needs.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "engine/runtime/array.h"
#include "engine/runtime/host_call.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/script_handler.h"

namespace tolvex {

using Operation = ScriptValue (*)(HostCall& call);
using Setter = void (*)(HostCall& call);

// Any integer or enumerator, for HostCall::key.
struct MemberKey {
  constexpr MemberKey() = default;
  constexpr MemberKey(auto key) : value(static_cast<int>(key)) {}
  int value = 0;
};

struct Member {
  const char* name;
  bool is_method;
  bool is_static;
  Operation get;  // or the method
  Setter set;
  MemberKey key;
};

// Members of instances. Where there is no instance, the class does not know these names.
constexpr Member Method(const char* name, Operation run, MemberKey key = {}) {
  return {name, true, false, run, nullptr, key};
}
// Without a getter it reads as undefined; without a setter, a store is accepted and ignored.
constexpr Member Property(const char* name, Operation get, Setter set = nullptr,
                          MemberKey key = {}) {
  return {name, false, false, get, set, key};
}

// Members that need no instance: they serve the class itself and its instances alike.
constexpr Member StaticMethod(const char* name, Operation run, MemberKey key = {}) {
  return {name, true, true, run, nullptr, key};
}
constexpr Member StaticProperty(const char* name, Operation get, Setter set = nullptr,
                                MemberKey key = {}) {
  return {name, false, true, get, set, key};
}

// One table of several, in their order: for classes that list a run of the same members.
template <size_t... Sizes>
constexpr std::array<Member, (Sizes + ...)> JoinMembers(
    const std::array<Member, Sizes>&... tables) {
  std::array<Member, (Sizes + ...)> joined = {};
  auto end = joined.begin();
  ((end = std::copy(tables.begin(), tables.end(), end)), ...);
  return joined;
}

// Must outlive the engine. Its address identifies the class.
struct ClassDefinition {
  const char* name;

  // In the order in which the names are interned. A name may be both a method and a property.
  std::span<const Member> members = {};

  Operation construct = nullptr;
  Operation call = nullptr;  // of the class or of an instance: see HostCall::hasInstance

  // What toString gives when no member answers it: by default "[object Name]". With an empty text
  // the class has no toString.
  const char* to_string = nullptr;

  // For names that no member answers, with or without an instance. They may decline in their turn.
  Operation other_method = nullptr;
  Operation other_get = nullptr;
  Setter other_set = nullptr;

  // Scripts can add properties of their own to the objects of a class that has any. This allows it
  // for a class that has none.
  bool accepts_properties = false;
};

// Makes the class and binds it to the global of its name. Gives that global's value.
ScriptValue DefineClass(EngineContext& ctx, const ClassDefinition& definition,
                        std::unique_ptr<ClassState> state = nullptr);

// The same without a global.
HostClass& DefineUnboundClass(EngineContext& ctx, const ClassDefinition& definition,
                              std::unique_ptr<ClassState> state = nullptr);

// Makes the class and its global, and has it serve the values of these tags.
void DefineValueClass(EngineContext& ctx, const ClassDefinition& definition,
                      std::initializer_list<Tag> tags);

// A global function: a class that can only be called.
void DefineFunction(EngineContext& ctx, const char* name, Operation run,
                    std::unique_ptr<ClassState> state = nullptr);

struct GlobalFunction {
  const char* name;
  Operation run;
};
void DefineFunctions(EngineContext& ctx, std::span<const GlobalFunction> functions);

struct GlobalConstant {
  const char* name;
  int64_t value;
};
void DefineConstants(EngineContext& ctx, std::span<const GlobalConstant> constants);

// The construct and call operation of a singleton: one more value that acts as the class does.
ScriptValue MakeDatalessInstance(HostCall& call);

// Finds a class whatever a script has done to its global. Raises an error when the engine lacks it.
HostClass& ClassOf(EngineContext& ctx, const ClassDefinition& definition);

const ClassDefinition& DefinitionOf(const HostClass& host_class);

template <typename Instance, typename... Arguments>
ScriptValue NewInstance(EngineContext& ctx, const ClassDefinition& definition,
                        Arguments&&... arguments) {
  return AdoptInstance(ctx, ClassOf(ctx, definition),
                       std::make_unique<Instance>(std::forward<Arguments>(arguments)...));
}

template <typename State>
State& StateOf(EngineContext& ctx, const ClassDefinition& definition) {
  return *static_cast<State*>(StateOfClass(ClassOf(ctx, definition)));
}

}  // namespace tolvex
