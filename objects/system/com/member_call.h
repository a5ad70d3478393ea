// Finding a COM member in its object's type information, and calling it with a script's arguments.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/runtime/value.h"
#include "framework/com.h"

namespace tolvex {

struct TypeMember {
  MEMBERID id;
  INVOKEKIND kind;
  std::vector<VARTYPE> parameters;
  VARTYPE result;  // VT_EMPTY when there is none
};

// A member of the wanted kind, or failing that one of any kind: so a property can be called, and a
// method without arguments can be read. Nothing for a null object.
std::optional<TypeMember> FindTypeMember(IDispatch* object, std::string_view name,
                                         INVOKEKIND wanted);

// Passes one argument for each parameter, whatever the script gave. The result has the declared
// type where it can be made to. A failure goes to the trace output and gives VT_EMPTY.
Variant InvokeTypeMember(EngineContext& ctx, IDispatch* object, const TypeMember& member,
                         ArgumentList arguments);

// The same, with the result as a script value.
ScriptValue CallTypeMember(EngineContext& ctx, IDispatch* object, const TypeMember& member,
                           ArgumentList arguments);

}  // namespace tolvex
