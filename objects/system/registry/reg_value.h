// RegValue: one registry value on its way between a key and a script.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/host_instance.h"
#include "framework/registry.h"

namespace tolvex {

struct RegValue : HostInstance {
  std::optional<std::string> name;  // a key's default value has none
  DWORD type = REG_SZ;
  std::optional<Bytes> data;
};

void RegisterRegValueScriptClass(EngineContext& ctx);

// The empty name is the default value's.
ScriptValue NewRegValue(EngineContext& ctx, const std::string& name, RegistryValue value);

}  // namespace tolvex
