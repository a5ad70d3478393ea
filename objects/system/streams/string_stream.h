// StringStream: bytes in memory, and the form in which scripts exchange bytes with native code.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "engine/runtime/value.h"
#include "objects/system/streams/memory_stream.h"

namespace tolvex {

void RegisterStringStreamScriptClass(EngineContext& ctx);

// Holds a copy, to be read from its beginning and written at its end.
ScriptValue NewStringStreamFromBytes(EngineContext& ctx, ByteSpan bytes);

// Null for a closed stream, and for a value that is not a StringStream.
MemoryStream* StringStreamOfValue(const ScriptValue& value);

// The whole content from byte 0, valid until a script runs; the positions stay where they are.
// Empty for a closed stream, and nothing for a value that is not a StringStream.
std::optional<ByteSpan> PeekStringStream(EngineContext& ctx, const ScriptValue& value);

}  // namespace tolvex
