// Date objects, for native classes that take them. A time is in milliseconds since
// 1970-01-01 UTC; calendar.h turns calendar fields into times and back.
#pragma once

#include <optional>

#include "engine/builtins/time/calendar.h"
#include "engine/runtime/value.h"

namespace tolvex {

// Nothing for a value that is no Date.
std::optional<double> TimeOfDate(const ScriptValue& value);

// UTC minus local time in milliseconds, positive west of Greenwich, as every Date of the engine
// takes it: fixed when the engine started.
double LocalTimeOffset(EngineContext& ctx);

}  // namespace tolvex
