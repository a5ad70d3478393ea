// Window: a script's hold on any window, ours or another program's. Its events come for as long as
// the script keeps at least one object of that window.
#pragma once

#include <windows.h>

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterWindowScriptClass(EngineContext& ctx);

// A new object, which shares its handlers with the window's others. Null for what is no window.
ScriptValue WrapWindowHandle(EngineContext& ctx, HWND handle);

bool IsWindowObjectOf(const ScriptValue& value, HWND handle);

// The window's object in a global, which is given a new one when it holds anything else.
ScriptValue KeepWindowInGlobal(EngineContext& ctx, const char* global, HWND handle);

// A function then gets the window's right clicks in its place. Any other value gives them back.
void SetWindowContextMenuHandler(EngineContext& ctx, const ScriptValue& window,
                                 const ScriptValue& handler);

}  // namespace tolvex
