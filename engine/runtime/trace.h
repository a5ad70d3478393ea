// The trace output: one file for the whole process, which takes trace(), warnings and the error
// texts of some classes. While none is open, all of that is dropped.
#pragma once

#include <string_view>

#include "base/file.h"
#include "engine/runtime/value.h"

namespace tolvex {

// Closes the previous file. A null file ends tracing.
void SetTraceFile(UniqueFile file);
void CloseTraceFile();
bool IsTracing();

// The values as strings, one after another, and a line end.
void WriteTraceLine(EngineContext& ctx, ArgumentList values);

void TraceAnsiMessage(std::string_view line);
void TraceWideMessage(std::u16string_view line);

}  // namespace tolvex
