// Date objects, for native classes that take or give them. A time is in milliseconds since
// 1970-01-01 UTC; calendar.h turns calendar fields into times and back.
#pragma once

#include <optional>

#include "engine/builtins/time/calendar.h"
#include "engine/runtime/value.h"

namespace tolvex {

// A time that is out of range gives the epoch.
ScriptValue NewDateValue(EngineContext& ctx, double time);

// Nothing for a value that is no Date.
std::optional<double> TimeOfDate(const ScriptValue& value);

// UTC minus local time, in milliseconds. It is fixed when the engine starts, and holds for every
// date, summer or winter.
double LocalOffset(EngineContext& ctx);

}  // namespace tolvex
