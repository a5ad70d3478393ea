// Function, the class of script functions. Its constructor compiles one from text.
#include "engine/runtime/function.h"

#include "engine/builtins/builtins.h"
#include "engine/builtins/support.h"
#include "engine/script_engine.h"

namespace tolvex {
namespace {

// The last argument is the body and the others are parameters. Only strings count.
std::string SourceText(HostCall& call) {
  const int last = std::max(call.count() - 1, 0);
  std::string source = "function (";
  const char* separator = "";
  for (int i = 0; i < last; ++i) {
    if (const auto parameter = call.ansi(i)) source += std::exchange(separator, ", ") + *parameter;
  }
  return source + ") {" + call.ansi(last).value_or("") + "}";
}

ScriptValue Construct(HostCall& call) {
  // The loader will bind the text's first anonymous function under the next free number.
  const std::string name = AnonymousFunctionName(call.ctx.function_counter);
  const ScriptEngine engine{.options = {.flags = 0}, .context = &call.ctx};
  if (EvalSource(engine, SourceText(call)) != RunResult::kDone) return Null();
  return GetGlobal(call.ctx, name);
}

constexpr Member kMembers[] = {StaticMethod("valueOf", GiveReceiver)};

constexpr ClassDefinition kClass = {
    .name = "Function",
    .members = kMembers,
    .construct = Construct,
    .accepts_properties = true,
};

}  // namespace

void RegisterFunction(EngineContext& ctx) {
  DefineValueClass(ctx, kClass, {Tag::kFunction});
}

}  // namespace tolvex
