// createControl and ActiveXControl: any ActiveX control as a child of the movie's window.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterCreateControlFunction(EngineContext& ctx);

}  // namespace tolvex
