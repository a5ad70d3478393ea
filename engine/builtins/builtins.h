// The objects and functions that belong to the language itself.
#pragma once

#include <string_view>

#include "engine/runtime/context.h"

namespace tolvex {

void RegisterGlobalFunctions(EngineContext& ctx);
void RegisterDate(EngineContext& ctx);
void RegisterMath(EngineContext& ctx);
void RegisterRegExp(EngineContext& ctx);
void RegisterArray(EngineContext& ctx);
void RegisterBoolean(EngineContext& ctx);
void RegisterFunction(EngineContext& ctx);
void RegisterNumber(EngineContext& ctx);
void RegisterStringScriptClass(EngineContext& ctx);
void RegisterObject(EngineContext& ctx);

// What an engine on its own has. An embedder's list holds these too, in this order, among its own.
inline constexpr Registration kBuiltinRegistrations[] = {
    RegisterGlobalFunctions, RegisterDate,   RegisterMath,
    RegisterRegExp,          RegisterArray,  RegisterBoolean,
    RegisterFunction,        RegisterNumber, RegisterStringScriptClass,
    RegisterObject,
};

// A new RegExp, with the flags of compiled_image.h. Null, and a trace line, for a bad pattern.
ScriptValue CreateRegExp(EngineContext& ctx, std::u16string_view pattern, unsigned flags);

}  // namespace tolvex
