#include "engine/script_engine.h"

#include "base/ascii.h"
#include "base/file.h"
#include "engine/compiler/compiler.h"
#include "engine/runtime/host_members.h"
#include "engine/runtime/loader.h"

namespace tolvex {
namespace {

RunResult RunImage(EngineContext& ctx, std::optional<ImageSectionList> module) {
  return module && LoadModule(ctx, *module) ? RunResult::kDone : RunResult::kFailed;
}

template <typename Compile>
RunResult CompileAndRun(const ScriptEngine& engine, Compile compile, const std::string& source) {
  EngineContext& ctx = *engine.context;
  std::optional<Bytes> image;
  RunProtected(ctx,
               [&] { image = compile(ctx, source, CompilerFlagsOf(engine), nullptr, nullptr); });
  return image ? RunImage(ctx, ReadCompiledImage(*image)) : RunResult::kNotCompiled;
}

struct EvalState : ClassState {
  explicit EvalState(const ScriptEngine& owner) : engine(owner) {}
  ScriptEngine engine;
};

// The code is a module of its own, so its errors end it and do not reach the caller.
ScriptValue ResultOf(const HostCall& call, RunResult run) {
  return run == RunResult::kDone ? call.ctx.return_cell : Undefined();
}

ScriptValue Eval(HostCall& call) {
  const auto source = call.ansi(0);
  return source ? ResultOf(call, EvalSource(call.state<EvalState>().engine, *source)) : call.arg(0);
}

ScriptValue EvalFile(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? ResultOf(call, RunSourceFile(call.state<EvalState>().engine, *path)) : Undefined();
}

void DefineEvalNatives(const ScriptEngine& engine) {
  DefineFunction(*engine.context, "eval", Eval, std::make_unique<EvalState>(engine));
  DefineFunction(*engine.context, "evals", EvalFile, std::make_unique<EvalState>(engine));
}

bool HoldsCompiledImage(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".nvc")) return true;
  if (EndsWithIgnoringCase(path, ".nvs")) return false;
  const std::optional<Bytes> bytes = ReadWholeFile(path);
  return bytes && HasImageMagic(*bytes);
}

}  // namespace

UniqueEngine CreateScriptEngine(const EngineOptions& options) {
  UniqueContext ctx =
      CreateEngineContext(options.stack_cells, options.registrations, options.embedder);
  if (!ctx) return nullptr;
  ctx->warn_on_undefined_variables = options.flags & kEngineWarnUndefinedVariables;
  ctx->heap.floor = ctx->heap.threshold = options.collection_threshold;
  ctx->hook = options.hook;
  ctx->hook_data = options.hook_data;
  ctx->trace = options.trace;

  UniqueEngine engine(new ScriptEngine{options, ctx.release()});
  if (!RunProtected(*engine->context, [&] { DefineEvalNatives(*engine); })) return nullptr;
  return engine;
}

void DestroyScriptEngine(ScriptEngine* engine) {
  DestroyEngineContext(engine->context);
  delete engine;
}

uint32_t CompilerFlagsOf(const ScriptEngine& engine) {
  constexpr std::pair<uint32_t, uint32_t> kTranslations[] = {
      {kEngineDebugInformation, kCompileDebugInfo},
      {kEngineWarnMissingSemicolons, kCompileWarnSemicolons},
      {kEngineWarnLineTerminators, kCompileWarnLineTerminators},
      {kEngineUnoptimized, kCompileUnoptimized},
  };
  uint32_t flags = 0;
  for (const auto& [engine_flag, compiler_flag] : kTranslations) {
    if (engine.options.flags & engine_flag) flags |= compiler_flag;
  }
  return flags;
}

RunResult EvalSource(const ScriptEngine& engine, const std::string& source) {
  return CompileAndRun(engine, CompileScriptText, source);
}

RunResult RunSourceFile(const ScriptEngine& engine, const std::string& path) {
  return CompileAndRun(engine, CompileScriptFile, path);
}

RunResult RunCompiledFile(const ScriptEngine& engine, const std::string& path) {
  const UniqueFile file = OpenStdioFile(path, "rb");
  return RunImage(*engine.context, file ? ReadCompiledImageFile(file.get()) : std::nullopt);
}

RunResult RunScriptFile(const ScriptEngine& engine, const std::string& path) {
  return HoldsCompiledImage(path) ? RunCompiledFile(engine, path) : RunSourceFile(engine, path);
}

}  // namespace tolvex
