#include "engine/runtime/trace.h"

#include "base/code_page.h"
#include "engine/runtime/conversions.h"

namespace tolvex {
namespace {

UniqueFile trace_file;

// Checks for the file each time, since converting a value can run a script that closes it.
void Write(std::string_view text) {
  if (trace_file) std::fwrite(text.data(), 1, text.size(), trace_file.get());
}

// Each line is flushed, so that the trace can be followed as it grows and survives a crash.
void EndLine() {
  Write("\r\n");
  if (trace_file) std::fflush(trace_file.get());
}

}  // namespace

void SetTraceFile(UniqueFile file) {
  trace_file = std::move(file);
}

void CloseTraceFile() {
  trace_file.reset();
}

bool IsTracing() {
  return trace_file != nullptr;
}

void WriteTraceLine(EngineContext& ctx, ArgumentList values) {
  if (!IsTracing()) return;
  for (const ScriptValue& value : values) Write(ValueToAnsi(ctx, value));
  EndLine();
}

void TraceAnsiMessage(std::string_view line) {
  Write(line);
  EndLine();
}

void TraceWideMessage(std::u16string_view line) {
  TraceAnsiMessage(Utf16ToAnsi(line));
}

}  // namespace tolvex
