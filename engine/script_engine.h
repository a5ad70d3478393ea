// The engine as its embedder sees it: create one, give it scripts, destroy it.
//
// After any run, context->return_cell holds the result and context->message the last error.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/builtins/builtins.h"
#include "engine/runtime/context.h"

namespace tolvex {

// EngineOptions::flags. The other bits are accepted and change nothing.
inline constexpr uint32_t kEngineDebugInformation = 0x20;
inline constexpr uint32_t kEngineWarnUndefinedVariables = 0x200;
inline constexpr uint32_t kEngineWarnMissingSemicolons = 0x1000;
inline constexpr uint32_t kEngineWarnLineTerminators = 0x2000;
inline constexpr uint32_t kEngineUnoptimized = 0x80000000;  // to check the compiler's passes
inline constexpr uint32_t kDefaultEngineFlags = 0x58200;

struct EngineOptions {
  size_t stack_cells = 4096;
  uint32_t flags = kDefaultEngineFlags;
  std::span<const Registration> registrations = kBuiltinRegistrations;
  // The least that is allocated between two collections; a large live heap puts them off further.
  // 0 collects at every chance.
  size_t collection_threshold = kDefaultCollectionThreshold;
  EngineHook hook = nullptr;
  void* hook_data = nullptr;
  void* embedder = nullptr;  // see EngineContext::embedder
  // Where trace() and the warnings go; the engine writes nothing without one. It must outlive the
  // engine.
  TraceOutput* trace = nullptr;
};

struct ScriptEngine {
  EngineOptions options;
  EngineContext* context;
};

// Runs every finaliser. Not while IsScriptRunning.
void DestroyScriptEngine(ScriptEngine* engine);

struct EngineDestroyer {
  void operator()(ScriptEngine* engine) const { DestroyScriptEngine(engine); }
};
using UniqueEngine = std::unique_ptr<ScriptEngine, EngineDestroyer>;

// Runs the registrations and then defines eval and evals. Null when that fails.
UniqueEngine CreateScriptEngine(const EngineOptions& options = {});

uint32_t CompilerFlagsOf(const ScriptEngine& engine);

enum class RunResult {
  kNotCompiled = -1,
  kFailed = 0,  // an unreadable image, a runtime error or an uncaught throw
  kDone = 1,
};

// The source ends at its first NUL.
RunResult EvalSource(const ScriptEngine& engine, const std::string& source);

RunResult RunSourceFile(const ScriptEngine& engine, const std::string& path);
RunResult RunCompiledFile(const ScriptEngine& engine, const std::string& path);

// ".nvc" is an image and ".nvs" is source. Any other file is told by its first bytes.
RunResult RunScriptFile(const ScriptEngine& engine, const std::string& path);

}  // namespace tolvex
