// Encryption: ciphers and digests over texts in the ANSI code page.
#pragma once

#include "engine/runtime/value.h"

namespace tolvex {

void RegisterEncryptionScriptClass(EngineContext& ctx);

}  // namespace tolvex
