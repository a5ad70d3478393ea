// One export of a native library, with the signature that a script declared for it.
#pragma once

#include <vector>

#include "engine/runtime/host_instance.h"
#include "framework/handles.h"
#include "objects/system/dll/dll_types.h"

namespace tolvex {

struct DllFunction : HostInstance {
  // Undefined, and the export is not called, when arguments are missing or do not suit their types,
  // or when they are too large for the stack.
  ScriptValue call(EngineContext& ctx, ArgumentList arguments) const;

  // The system counts these references, and frees a library with the last of its functions.
  UniqueLibrary library;
  const void* address = nullptr;
  DllParam result;
  std::vector<DllParam> parameters;
};

}  // namespace tolvex
