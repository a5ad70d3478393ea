// The global functions through which scripts reach the projector: getAppDir, processMsg, invoke...
#pragma once

namespace tolvex {

struct EngineContext;

void RegisterAppFunctions(EngineContext& ctx);

}  // namespace tolvex
