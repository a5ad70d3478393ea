// How script classes pass on why the system refused something.
#pragma once

#include "engine/runtime/errors.h"
#include "framework/system_error.h"

namespace tolvex {

// Makes the system's text for the code the engine's message. An unknown code leaves that as it is.
inline void FormatSystemError(EngineContext& ctx, DWORD code) {
  const std::string text = SystemErrorText(code);
  if (!text.empty()) SetEngineMessage(ctx, text);
}

}  // namespace tolvex
