// An engine for one test.
#pragma once

#include <doctest/doctest.h>

#include <string>

#include "engine/runtime/conversions.h"
#include "engine/script_engine.h"

namespace tolvex {

struct TestEngine {
  explicit TestEngine(const EngineOptions& options = {}) : engine(CreateScriptEngine(options)) {}

  // The script's result as text, or the engine's message when it fails.
  std::string run(const std::string& source) {
    if (EvalSource(*engine, source) != RunResult::kDone) return ctx.message;
    return ValueToAnsi(ctx, ctx.return_cell);
  }

  UniqueEngine engine;
  EngineContext& ctx = *engine->context;
};

}  // namespace tolvex
