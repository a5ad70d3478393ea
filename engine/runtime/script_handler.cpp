#include "engine/runtime/script_handler.h"

#include "engine/runtime/context.h"

namespace tolvex {

std::optional<ScriptValue> ScriptHandler::call(ScriptValue this_value,
                                               ArgumentList arguments) const {
  EngineContext* const ctx = context();  // this object may not survive the call
  if (!ctx || !CallFunctionValue(*ctx, this_value, get(), arguments)) return std::nullopt;
  return ctx->return_cell;
}

}  // namespace tolvex
