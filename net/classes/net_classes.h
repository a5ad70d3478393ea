// The script classes for the network and for mail.
//
// Only Socket works through the message loop. The others block until they are done, and call their
// handlers from inside the method. None raises a script error: failure is told by the result.
#pragma once

namespace tolvex {

struct EngineContext;

void RegisterMailScriptClass(EngineContext& ctx);
void RegisterSendMailScriptClass(EngineContext& ctx);
void RegisterRecvMailScriptClass(EngineContext& ctx);
void RegisterInetScriptClass(EngineContext& ctx);
void RegisterIPConfigScriptClass(EngineContext& ctx);
void RegisterSocketScriptClass(EngineContext& ctx);

}  // namespace tolvex
