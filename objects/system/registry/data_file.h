// DataFile: global variables saved to an INI file and loaded from it.
//
// Each value has a section, named by the dotted path that leads to it. The key "type" says what it
// is, and "value" holds a simple value as text:
//
//   [scores]            [scores.0]          [scores.1]
//   type=array          type=integer        type=string
//                       value=12            value=none
//
// A string that no line can hold is written in base64, and marked with "encoding=base64".
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDataFileScriptClass(EngineContext& ctx);

}  // namespace tolvex
