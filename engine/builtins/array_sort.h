// Sorting a script array in place.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

// A stable sort, after which the holes are at the end. When the comparator is nothing that can be
// called, elements are compared as text. What a comparison stores in the array is lost.
void SortArray(EngineContext& ctx, const ScriptValue& array, const ScriptValue& comparator);

}  // namespace tolvex
