// DiskInfo: the model, serial number and geometry that an IDE disk reports.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDiskInfoScriptClass(EngineContext& ctx);

}  // namespace tolvex
