// The methods of FlashPlayer that make something of the movie's data: whole arrays and objects to
// and from its variables, which hold only texts, and facts about its size and its file.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "engine/runtime/host_call.h"

namespace tolvex {

ScriptValue GetMovieArray(HostCall& call, IDispatch* flash);
ScriptValue PutMovieArray(HostCall& call, IDispatch* flash);
ScriptValue GetMovieObject(HostCall& call, IDispatch* flash);
ScriptValue PutMovieObject(HostCall& call, IDispatch* flash);

ScriptValue MovieToWindow(HostCall& call, IDispatch* flash);
ScriptValue GetMovieInfo(HostCall& call, IDispatch* flash);

}  // namespace tolvex
