// SysInfo: the computer, its user, its display, and ending the session.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterSysInfoScriptClass(EngineContext& ctx);

}  // namespace tolvex
