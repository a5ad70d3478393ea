// MovieClip: a step on the way to a bound variable. With "ball.x" bound, FlashPlayer.ball is one.
// It holds only its path, and scripts cannot make one themselves.
#pragma once

#include "engine/runtime/host_call.h"
#include "objects/app/flash_player/bindings.h"

namespace tolvex {

void RegisterMovieClipScriptClass(EngineContext& ctx);

// The value of a bound name, or a clip for a path that leads to one. Any other name is declined.
ScriptValue ReadBoundName(HostCall& call, FlashBindings& bindings, const std::u16string& name);

}  // namespace tolvex
