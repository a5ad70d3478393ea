/*
 * Runs scripts from resources, text or files in a single engine that is created on demand. Each of
 * these goes through WithEngine, which holds a ScriptNesting until the script is done. Ending
 * takes two steps: EndScriptEngine records the request, and FinishEndingScriptEngine carries it
 * out, now or on a later call, once AreScriptsBusy() is false. All state is in the ScriptHost that
 * the application owns.
 */
#include "projector/scripting/script_host.h"

#include "base/ascii.h"
#include "base/scope.h"
#include "framework/exception.h"
#include "projector/projector_app.h"
#include "projector/resources/resource_loader.h"

namespace tolvex {
namespace {

ScriptHost& Host() {
  return ProjectorApp().Scripts();
}

// Null for a script that is missing or damaged. The user has been told about a damaged block.
ImageSectionList* FindScriptResource(const std::string& name) try {
  ScriptHost& host = Host();
  const std::string key = ToLowerAscii(name);
  if (const auto cached = host.cache.find(key); cached != host.cache.end()) return &cached->second;
  const auto bytes = LoadPackedResourceReporting(name.c_str(), kScriptResourceType);
  auto image = bytes ? ReadCompiledImage(*bytes) : std::nullopt;
  // Only a good image is cached, so a damaged script is read again, and its damage reported again,
  // at the next request.
  return image ? &host.cache.emplace(key, std::move(*image)).first->second : nullptr;
} catch (const CException&) {
  return nullptr;
}

// Calls `run` with the engine, which is made when there is none.
void WithEngine(auto run) {
  ScriptHost& host = Host();
  // Must come before the engine is looked at: entering can end an engine whose end was put off,
  // and this script then gets a new one.
  const ScriptNesting nesting(*host.class_host);
  // What a finaliser sets off must not start the next engine: the classes' state is shared.
  if (host.ending) return;
  if (!host.engine) {
    host.engine = CreateScriptEngine({.registrations = host.registrations,
                                      .collection_threshold = host.collection_threshold,
                                      .embedder = host.class_host,
                                      .trace = &host.trace})
                      .release();
  }
  if (host.engine) run(*host.engine);
}

}  // namespace

EngineContext* CurrentScriptContext() {
  const ScriptHost& host = Host();
  return host.engine ? host.engine->context : nullptr;
}

void RunNamedScript(const std::string& name) {
  if (ImageSectionList* const script = FindScriptResource(name)) {
    WithEngine([&](ScriptEngine& engine) { LoadModule(*engine.context, *script); });
  }
}

void RunScriptText(const std::string& source) {
  WithEngine([&](ScriptEngine& engine) { EvalSource(engine, source); });
}

void RunScriptFromFile(const std::string& path) {
  WithEngine([&](ScriptEngine& engine) { RunScriptFile(engine, path); });
}

bool RunInitializeScript() {
  RunNamedScript("Initialize");
  const EngineContext* const context = CurrentScriptContext();
  // Only a boolean false stops the start-up. Having no engine, or a result of another type, counts
  // as true.
  return !context || !context->return_cell.isBoolean() || context->return_cell.boolean();
}

void EndScriptEngine() {
  ScriptHost& host = Host();
  // Without an engine no request is left standing, as it would end the next engine instead.
  host.end_requested = host.engine != nullptr;
  FinishEndingScriptEngine();
}

void CloseScriptTrace() {
  Host().trace.close();
}

void FinishEndingScriptEngine() {
  ScriptHost& host = Host();
  if (!host.end_requested || AreScriptsBusy()) return;
  host.end_requested = false;
  const ScopedValue ending(host.ending, true);
  // The host's pointer is cleared before the destruction begins, so finalisers find no current
  // context.
  DestroyScriptEngine(std::exchange(host.engine, nullptr));
  for (auto& [name, script] : host.cache) script.constants_base.reset();
}

bool AreScriptsBusy() {
  const ScriptHost& host = Host();
  return host.nesting > 0 || host.ending || (host.engine && IsScriptRunning(*host.engine->context));
}

void EnterScriptNesting() {
  // This has to precede the increment: a nesting above 0 makes AreScriptsBusy() true, and the end
  // would be put off again.
  FinishEndingScriptEngine();
  ++Host().nesting;
}

void LeaveScriptNesting() {
  --Host().nesting;
}

}  // namespace tolvex
