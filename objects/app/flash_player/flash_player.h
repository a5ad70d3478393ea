// FlashPlayer: the script's handle on the movie in the main window.
//
// While there is no Flash control its methods give undefined, and it has no properties of its own.
#pragma once

namespace tolvex {

struct EngineContext;

void RegisterFlashPlayerScriptClass(EngineContext& ctx);

}  // namespace tolvex
