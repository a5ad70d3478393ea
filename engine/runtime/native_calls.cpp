#include "engine/runtime/native_calls.h"

#include "engine/runtime/host_class.h"
#include "engine/runtime/interpreter/interpreter.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/warnings.h"

namespace tolvex {
namespace {

// Copies values onto the value stack, where the collector sees them until the entry returns.
inline ArgumentList Pin(EngineContext& ctx, ArgumentList values) {
  ScriptValue*& pointer = ctx.stack.pointer;
  if (pointer - ctx.stack.cells.data() <= values.size()) RaiseStackOverflow(ctx);
  pointer -= values.size();
  for (int i = 0; i < values.size(); ++i) Store(pointer[i + 1], values[i]);
  return std::span<const ScriptValue>(pointer + 1, values.size());
}

// What every entry shares. `dispatch` answers whether it found anything to call.
template <typename Dispatch>
bool EnterScript(EngineContext& ctx, const ScriptValue& this_value, const ScriptValue& callee,
                 ArgumentList arguments, Dispatch dispatch) {
  bool called = false;
  const auto enter = [&] {
    Pin(ctx, std::span(&this_value, 1));
    Pin(ctx, std::span(&callee, 1));
    const ArgumentList pinned = Pin(ctx, arguments);
    ctx.message.clear();
    ctx.return_cell = Undefined();
    called = dispatch(pinned);
  };
  return RunProtected(ctx, std::cref(enter)) && called;
}

bool DispatchMethod(EngineContext& ctx, const ScriptValue& receiver, AtomIndex name,
                    ArgumentList arguments) {
  const ScriptValue* const own =
      receiver.isObject() ? FindProperty(receiver.object, name) : nullptr;
  if (!own) return CallClassMethod(ctx, receiver, name, arguments, ctx.return_cell);
  if (!own->isFunction()) return false;
  Interpret(ctx, receiver, *own->function, arguments);
  return true;
}

}  // namespace

bool CallFunctionValue(EngineContext& ctx, ScriptValue this_value, ScriptValue function,
                       ArgumentList arguments) {
  return EnterScript(ctx, this_value, function, arguments, [&](ArgumentList pinned) {
    if (function.isFunction()) {
      Interpret(ctx, this_value, *function.function, pinned);
    } else if (function.isHostObject() && function.host->host_class->call) {
      HostClass& host_class = *function.host->host_class;
      ctx.return_cell = host_class.call(ctx, host_class, function, pinned);
    } else {
      SetEngineMessage(ctx, WarningText(ctx, Warning::kUndefinedFunction));
      return false;
    }
    return true;
  });
}

bool CallGlobalFunction(EngineContext& ctx, const ScriptValue& function, ArgumentList arguments) {
  return CallFunctionValue(ctx, Null(), function, arguments);
}

bool CallGlobalFunction(EngineContext& ctx, std::string_view name, ArgumentList arguments) {
  return CallGlobalFunction(ctx, GetGlobal(ctx, name), arguments);
}

bool CallMethodByName(EngineContext& ctx, ScriptValue receiver, std::string_view name,
                      ArgumentList arguments) {
  return EnterScript(ctx, receiver, Undefined(), arguments, [&](ArgumentList pinned) {
    const AtomIndex atom = InternAtom(ctx, name);
    if (DispatchMethod(ctx, receiver, atom, pinned)) return true;
    SetEngineMessage(ctx, WarningText(ctx, Warning::kUnknownMethod, atom));
    return false;
  });
}

}  // namespace tolvex
