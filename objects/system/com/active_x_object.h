// ActiveXObject: any Automation object, with its members and events under their own names.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <optional>

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterActiveXObjectScriptClass(EngineContext& ctx);

// Takes a reference of its own, and listens to the object's events from now on.
ScriptValue NewActiveXObject(EngineContext& ctx, IDispatch* dispatch);

// Null for any other value than a live ActiveXObject.
IDispatch* DispatchOf(const ScriptValue& value);

// From a program id, or from a class id in braces.
std::optional<CLSID> ClassIdFromName(const ScriptValue& name);

// Scripts see a bare enumerator as its address, which stays valid until the engine ends.
ScriptValue LendEnumerator(EngineContext& ctx, IEnumVARIANT* enumerator);

}  // namespace tolvex
