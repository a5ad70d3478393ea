// DataFile: global variables saved to an INI file and loaded from it.
//
// Each value has a section, named by the dotted path that leads to it. The key "type" says what it
// is, and "value" holds a simple value as text:
//
//   [scores]            [scores.0]          [scores.1]
//   type=array          type=integer        type=string
//                       value=12            value=none
//
// Of a string that no line can hold, "value" has the first line, so that any reader of INI files
// finds plain text there, and a further key, "base64", has all of it.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterDataFileScriptClass(EngineContext& ctx);

}  // namespace tolvex
