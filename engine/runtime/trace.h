// The trace output: a file that takes trace(), warnings and the error texts of some classes.
//
// The embedder owns it and hands it to each engine that should write there (EngineOptions::trace),
// so that one output can serve a later engine too, and two engines need not share one. Without
// an output, or while it has no file, all of that is dropped.
#pragma once

#include <string_view>

#include "base/file.h"
#include "engine/runtime/value.h"

namespace tolvex {

class TraceOutput {
 public:
  // Closes the previous file. A null file ends tracing.
  void open(UniqueFile file) { file_ = std::move(file); }
  void close() { file_.reset(); }
  bool isOpen() const { return file_ != nullptr; }

  // Each line is flushed, so that the trace can be followed as it grows and survives a crash.
  void write(std::string_view text);
  void endLine();

 private:
  UniqueFile file_;
};

// The engine's output; each does nothing when the engine has none.
void SetTraceFile(EngineContext& ctx, UniqueFile file);
bool IsTracing(const EngineContext& ctx);

// The values as strings, one after another, and a line end.
void WriteTraceLine(EngineContext& ctx, ArgumentList values);

void TraceAnsiMessage(const EngineContext& ctx, std::string_view line);
void TraceWideMessage(const EngineContext& ctx, std::u16string_view line);

}  // namespace tolvex
