#include "engine/runtime/trace.h"

#include "base/code_page.h"
#include "engine/runtime/context.h"
#include "engine/runtime/conversions.h"

namespace tolvex {

// Checks for the file each time, since converting a value can run a script that closes it.
void TraceOutput::write(std::string_view text) {
  if (file_) std::fwrite(text.data(), 1, text.size(), file_.get());
}

void TraceOutput::endLine() {
  write("\r\n");
  if (file_) std::fflush(file_.get());
}

void SetTraceFile(EngineContext& ctx, UniqueFile file) {
  if (ctx.trace) ctx.trace->open(std::move(file));
}

bool IsTracing(const EngineContext& ctx) {
  return ctx.trace && ctx.trace->isOpen();
}

void WriteTraceLine(EngineContext& ctx, ArgumentList values) {
  if (!IsTracing(ctx)) return;
  TraceOutput& trace = *ctx.trace;  // which outlives the engine, whatever the values run
  for (const ScriptValue& value : values) trace.write(ValueToAnsi(ctx, value));
  trace.endLine();
}

void TraceAnsiMessage(const EngineContext& ctx, std::string_view line) {
  if (!ctx.trace) return;
  ctx.trace->write(line);
  ctx.trace->endLine();
}

void TraceWideMessage(const EngineContext& ctx, std::u16string_view line) {
  if (IsTracing(ctx)) TraceAnsiMessage(ctx, Utf16ToAnsi(line));
}

}  // namespace tolvex
